/*
 * Points the four XDG config and data variables at subfolders of a temporary directory, saving the
 * old values and restoring them in the destructor. When registered is true, write() adds a desktop
 * entry for a mail client and a mimeapps.list that makes it the mailto handler.
 */
#include "support/MailClientSetting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr const char *names[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"};

} // namespace

MailClientSetting::MailClientSetting(bool registered)
{
    for (const char *name : names) {
        // qgetenv gives empty bytes for an unset variable, so the destructor sets such a variable
        // to empty rather than removing it.
        m_saved << qgetenv(name);
        const QString dir = m_directory.filePath(QString::fromLatin1(name));
        // Each variable gets its own subfolder named after it, for example <temp>/XDG_DATA_DIRS,
        // created even when it stays empty.
        QDir().mkpath(dir);
        qputenv(name, dir.toUtf8());
    }
    if (registered) {
        write("XDG_DATA_HOME", QStringLiteral("applications/mail-client.desktop"),
              "[Desktop Entry]\nType=Application\nName=Mail\nExec=mail-client %u\n");
        write("XDG_CONFIG_HOME", QStringLiteral("mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/mailto=mail-client.desktop\n");
    }
}

MailClientSetting::~MailClientSetting()
{
    for (int i = 0; i < int(std::size(names)); ++i)
        qputenv(names[i], m_saved[i]);
}

bool MailClientSetting::write(const char *variable, const QString &path, const QByteArray &content)
{
    QFile file(m_directory.filePath(QString::fromLatin1(variable) + QLatin1Char('/') + path));
    // Creates the parent folders first; true only when every byte was written.
    return QDir().mkpath(QFileInfo(file).path()) && file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}
