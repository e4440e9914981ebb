#include "support/MailClientSetting.h"

#include <QDir>
#include <QFile>

namespace {

constexpr const char *names[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"};

} // namespace

MailClientSetting::MailClientSetting(bool registered)
{
    for (const char *name : names) {
        m_saved << qgetenv(name);
        const QString dir = m_directory.filePath(QString::fromLatin1(name));
        QDir().mkpath(dir);
        qputenv(name, dir.toUtf8());
    }
    if (registered) {
        QFile file(m_directory.filePath("XDG_CONFIG_HOME/mimeapps.list"));
        if (file.open(QIODevice::WriteOnly))
            file.write("[Default Applications]\nx-scheme-handler/mailto=mail-client.desktop\n");
    }
}

MailClientSetting::~MailClientSetting()
{
    for (int i = 0; i < int(std::size(names)); ++i)
        qputenv(names[i], m_saved[i]);
}
