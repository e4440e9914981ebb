/*
 * Builds a title request by appending a fixed instruction, as a user message, to the history,
 * sends it through the injected network service, and parses the reply text as a JSON object.
 * Network failures reach the handler unchanged. Malformed JSON becomes a parse error carrying Qt's
 * message and offset, and any other wrong shape becomes a bad-server-response error.
 */
#include "services/TitleService.h"

#include "common/Logger.h"
#include "platform/UrlError.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

const QString jsonParseErrorDomain = QStringLiteral("JSONParseError");

AppError badServerResponse()
{
    return UrlError::make(UrlError::badServerResponse);
}

} // namespace

TitleService::TitleService(NetworkSupporting &networkService) : m_networkService(networkService) {}

const QString &TitleService::instruction()
{
    // Built once on the first call and reused; the lines are joined with line feeds.
    static const QString text = QStringList{
        QStringLiteral("Generate the short title of our previous conversation and choose one of the "
                       "categories that are suitable from the list:"),
        QStringLiteral("math, biology, physics, quiz, chemistry, text."),
        QStringLiteral("Return JSON with two fields: \"title\" and \"category\"."),
        QStringLiteral("Example: \"{\"title\": \"The system of linear equations\", \"category\": \"math\"}\"."),
        QStringLiteral("Use the language of the previous conversation for the generated title."),
        QStringLiteral("If none of the categories fit, return \"other\" as the category."),
    }.join(QLatin1Char('\n'));
    return text;
}

void TitleService::generateTitle(const QList<GptRequest::Message> &history, QObject *context,
                                 TitleHandler handler)
{
    // A copy, so the caller's history is left unchanged.
    QList<GptRequest::Message> messages = history;
    messages.append(GptRequest::Message({GptRequest::Content::text(instruction())}, GptRequest::Role::user));
    const GptRequest request(messages, GptRequest::RequestType::askAnything);
    m_networkService.sendChatRequest(request, context,
                                     [handler = std::move(handler)](Result<QString> reply) {
                                         if (!reply)
                                             handler(reply.error());
                                         else
                                             handler(parseReply(reply.value()));
                                     });
}

Result<GeneratedTitle> TitleService::parseReply(const QString &reply)
{
    // The reply is data: it is parsed, never interpreted any further.
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(reply.toUtf8(), &parseError);
    // The error code is Qt's parse error number, filed under this file's own domain.
    if (parseError.error != QJsonParseError::NoError)
        return AppError{jsonParseErrorDomain, parseError.error,
                        {{QStringLiteral("Message"), parseError.errorString()},
                         {QStringLiteral("Offset"), parseError.offset}}};
    if (!document.isObject())
        return badServerResponse();
    const QJsonObject object = document.object();
    // Every value must be a string, extra keys included: {"title": "x", "category": "math", "n":
    // 1} is rejected.
    for (const QJsonValue &value : object) {
        if (!value.isString())
            return badServerResponse();
    }
    // Missing keys are logged with an empty message before the error is returned.
    if (!object.contains(QStringLiteral("title"))) {
        Logger::record(Logger::makeError(QString()));
        return badServerResponse();
    }
    if (!object.contains(QStringLiteral("category"))) {
        Logger::record(Logger::makeError(QString()));
        return badServerResponse();
    }
    // Both values are already known to be strings; a present but empty string is accepted.
    return GeneratedTitle{object.value(QStringLiteral("title")).toString(),
                          object.value(QStringLiteral("category")).toString()};
}
