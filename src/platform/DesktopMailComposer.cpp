#include "platform/DesktopMailComposer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

QStringList envPaths(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    return (value.isEmpty() ? fallback : value).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// The files where the freedesktop MIME rules say associations live.
QStringList associationFiles()
{
    const QString home = QDir::homePath();
    QStringList files;
    QStringList configDirs = envPaths("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    configDirs += envPaths("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    for (const QString &dir : configDirs)
        files << dir + QStringLiteral("/mimeapps.list");
    QStringList dataDirs = envPaths("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    dataDirs += envPaths("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (const QString &dir : dataDirs) {
        files << dir + QStringLiteral("/applications/mimeapps.list");
        files << dir + QStringLiteral("/applications/mimeinfo.cache");
    }
    return files;
}

bool namesMailtoHandler(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    static const QRegularExpression entry(QStringLiteral("^x-scheme-handler/mailto=\\s*\\S"),
                                          QRegularExpression::MultilineOption);
    return entry.match(QString::fromUtf8(file.readAll())).hasMatch();
}

QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

DesktopMailComposer::DesktopMailComposer(UrlOpener openUrl, QString fileName)
    : m_openUrl(openUrl ? std::move(openUrl) : UrlOpener(&QDesktopServices::openUrl))
    , m_file(std::move(fileName))
{
}

QUrl DesktopMailComposer::mailtoUrl(const MailDraft &draft)
{
    QStringList recipients;
    for (const QString &recipient : draft.recipients)
        recipients << QString::fromLatin1(QUrl::toPercentEncoding(recipient, "@"));
    const QString link = QStringLiteral("mailto:") + recipients.join(QLatin1Char(','))
                         + QStringLiteral("?subject=") + encoded(draft.subject)
                         + QStringLiteral("&body=") + encoded(draft.body);
    return QUrl(link, QUrl::StrictMode);
}

bool DesktopMailComposer::canSendMail() const
{
    const QStringList files = associationFiles();
    return std::any_of(files.cbegin(), files.cend(), namesMailtoHandler);
}

bool DesktopMailComposer::send(const MailDraft &draft)
{
    const QUrl url = mailtoUrl(draft);
    m_file.append(QJsonObject{
        {QStringLiteral("recipients"), QJsonArray::fromStringList(draft.recipients)},
        {QStringLiteral("subject"), draft.subject},
        {QStringLiteral("body"), draft.body},
        {QStringLiteral("url"), QString::fromUtf8(url.toEncoded())},
    });
    return m_openUrl(url);
}
