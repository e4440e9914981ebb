/*
 * Builds a mailto: link from a draft, appends the draft and the link to the JSON-lines file, then
 * hands the link to the opener and returns its answer.
 */
#include "platform/DesktopMailComposer.h"

#include "platform/SchemeHandlers.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonObject>

namespace {

QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

// With no opener given, QDesktopServices::openUrl opens the link.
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
    return hasSchemeHandler(QStringLiteral("mailto"));
}

bool DesktopMailComposer::send(const MailDraft &draft)
{
    // The record is appended before the link is opened, so a failed open is still logged.
    const QUrl url = mailtoUrl(draft);
    m_file.append(QJsonObject{
        {QStringLiteral("recipients"), QJsonArray::fromStringList(draft.recipients)},
        {QStringLiteral("subject"), draft.subject},
        {QStringLiteral("body"), draft.body},
        {QStringLiteral("url"), QString::fromUtf8(url.toEncoded())},
    });
    return m_openUrl(url);
}
