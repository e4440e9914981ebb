#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

// Points every XDG folder at an empty tree for its lifetime, with a mail
// client installed and made the default for mailto links, or none.
class MailClientSetting
{
public:
    explicit MailClientSetting(bool registered);
    ~MailClientSetting();
    MailClientSetting(const MailClientSetting &) = delete;
    MailClientSetting &operator=(const MailClientSetting &) = delete;

    // Writes a file under the folder the XDG variable names ("XDG_DATA_HOME").
    bool write(const char *variable, const QString &path, const QByteArray &content);

private:
    QTemporaryDir m_directory;
    QList<QByteArray> m_saved;
};
