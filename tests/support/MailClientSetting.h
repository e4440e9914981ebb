#pragma once

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

// Points every XDG folder at an empty tree, with a mail client registered or
// not, for its lifetime.
class MailClientSetting
{
public:
    explicit MailClientSetting(bool registered);
    ~MailClientSetting();
    MailClientSetting(const MailClientSetting &) = delete;
    MailClientSetting &operator=(const MailClientSetting &) = delete;

private:
    QTemporaryDir m_directory;
    QList<QByteArray> m_saved;
};
