/*
 * Builds the JSON body of a chat request. Each Message turns its Content parts into objects of
 * type "text" or "image_url", and GptRequest wraps the messages with a language code and an
 * upper-case request type. A photo is saved as JPEG, turned into Base64 split into lines, and sent
 * inside a data URL. The language comes from the default QLocale when the request is constructed,
 * falling back to the locale's name with a logged error. requestTypeFor sends seven prompt kinds
 * to the math request type.
 */
#include "services/NetworkService/GptRequest.h"

#include "common/Logger.h"

#include <QBuffer>
#include <QJsonArray>
#include <QLocale>

namespace {

// Base64 in lines of 64 characters, each break CR LF, none after the last line.
QString base64Lines(const QByteArray &data)
{
    const QByteArray base64 = data.toBase64();
    QString lines;
    // Each 64-character line after the first adds two characters, so size/32 covers the breaks:
    // 200 characters make four lines and three breaks, six extra, and 200/32 is 6.
    lines.reserve(base64.size() + base64.size() / 32);
    for (qsizetype start = 0; start < base64.size(); start += 64) {
        // A break goes before every line but the first, so the text never ends with one.
        if (start > 0)
            lines += QStringLiteral("\r\n");
        lines += QString::fromLatin1(base64.mid(start, 64));
    }
    return lines;
}

std::optional<QByteArray> jpegData(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    // A null image, a buffer that will not open or a failed save gives none; 70 is on Qt's 0 to
    // 100 quality scale.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPEG", 70))
        return std::nullopt;
    return data;
}

QString languageCode()
{
    const QLocale locale;
    // AnyLanguage and C have no language code, so they fall through to the locale's name.
    if (locale.language() != QLocale::AnyLanguage && locale.language() != QLocale::C) {
        const QString code = QLocale::languageToCode(locale.language());
        if (!code.isEmpty())
            return code;
    }
    // The report has an empty message and the locale's name as its only detail.
    Logger::record(Logger::makeError(QString(), {{QStringLiteral("Locale"), locale.name()}}));
    return locale.name();
}

} // namespace

QJsonObject GptRequest::Content::toJson() const
{
    if (m_kind == Kind::text)
        return QJsonObject{{QStringLiteral("type"), QStringLiteral("text")},
                           {QStringLiteral("text"), m_payload}};
    // The payload follows the prefix unchanged, line breaks included.
    const QJsonObject imageUrl{{QStringLiteral("url"), QStringLiteral("data:image/jpeg;base64,") + m_payload}};
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("image_url")},
                       {QStringLiteral("image_url"), imageUrl}};
}

GptRequest::Message::Message(QList<Content> content, Role role)
    : id(QUuid::createUuid()), content(std::move(content)), role(role)
{
}

GptRequest::Message::Message(const QImage &image)
    : id(QUuid::createUuid()), content{Content::text(QString())}, role(Role::user)
{
    // content already holds the empty text, so an encoded photo is always the second part.
    if (const std::optional<QByteArray> jpeg = jpegData(image))
        content.append(Content::image(base64Lines(*jpeg)));
    else
        Logger::record(Logger::makeError(QString()));
}

QJsonObject GptRequest::Message::toJson() const
{
    QJsonArray contents;
    for (const Content &part : content)
        contents.append(part.toJson());
    return QJsonObject{{QStringLiteral("content"), contents},
                       {QStringLiteral("role"), wireValue(role)}};
}

GptRequest::GptRequest(QList<Message> message, RequestType requestType)
    : message(std::move(message)), langageCode(languageCode()), requestType(requestType)
{
}

QJsonObject GptRequest::toJson() const
{
    QJsonArray history;
    for (const Message &entry : message)
        history.append(entry.toJson());
    // The keys "message" and "langageCode" go out spelled exactly as here.
    return QJsonObject{{QStringLiteral("message"), history},
                       {QStringLiteral("langageCode"), langageCode},
                       {QStringLiteral("requestType"), wireValue(requestType)}};
}

QString GptRequest::wireValue(Role role)
{
    switch (role) {
    case Role::system: return QStringLiteral("system");
    case Role::user: return QStringLiteral("user");
    case Role::assistant: return QStringLiteral("assistant");
    }
    // Every enumerator returns inside the switch; Q_UNREACHABLE marks that nothing falls out of
    // it.
    Q_UNREACHABLE();
}

QString GptRequest::wireValue(RequestType requestType)
{
    switch (requestType) {
    case RequestType::essay: return QStringLiteral("ESSAY");
    case RequestType::rewrite: return QStringLiteral("REWRITE");
    case RequestType::summary: return QStringLiteral("SUMMARY");
    case RequestType::askAnything: return QStringLiteral("ASK_ANYTHING");
    case RequestType::tutor: return QStringLiteral("TUTOR");
    case RequestType::math: return QStringLiteral("MATH");
    }
    // Each request type returns its own upper-case value above.
    Q_UNREACHABLE();
}

GptRequest::RequestType GptRequest::requestTypeFor(PromptType promptType)
{
    switch (promptType) {
    case PromptType::essay: return RequestType::essay;
    case PromptType::rewrite: return RequestType::rewrite;
    case PromptType::summary: return RequestType::summary;
    case PromptType::tutor: return RequestType::tutor;
    // other becomes askAnything; the seven kinds below all share math.
    case PromptType::other: return RequestType::askAnything;
    case PromptType::scan:
    case PromptType::text:
    case PromptType::maths:
    case PromptType::quizzes:
    case PromptType::biology:
    case PromptType::physics:
    case PromptType::chemistry:
        return RequestType::math;
    }
    Q_UNREACHABLE();
}
