/*
 * Turns a callable function's HTTP status and body into a value or an AppError in the functions
 * error domain. An "error" object in the body wins over any status, then a status outside 200–299,
 * then a body that is not a JSON object, then a reply with neither result field.
 */
#include "platform/CallableReply.h"

#include "platform/CallableFunctions.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

// The error's code is the HTTP status; Status and Details are added only when the reply gave them.
AppError functionsError(int httpStatus, const QString &message, const QString &status = {},
                        const QJsonValue &details = {})
{
    QVariantMap userInfo{{QStringLiteral("Message"), message},
                         {QStringLiteral("HTTPStatus"), httpStatus}};
    if (!status.isEmpty())
        userInfo.insert(QStringLiteral("Status"), status);
    if (!details.isUndefined())
        userInfo.insert(QStringLiteral("Details"), details.toVariant());
    return AppError{CallableFunctions::errorDomain, httpStatus, userInfo};
}

} // namespace

namespace CallableReply {

Result<QJsonValue> decode(int httpStatus, const QByteArray &body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    // document.object() is empty when parsing failed, so the lookups below find nothing rather
    // than fail.
    const bool isObject = parseError.error == QJsonParseError::NoError && document.isObject();
    const QJsonObject reply = document.object();

    const QJsonValue error = reply.value(QStringLiteral("error"));
    if (error.isObject()) {
        const QJsonObject fields = error.toObject();
        QString message = fields.value(QStringLiteral("message")).toString();
        if (message.isEmpty())
            message = QStringLiteral("The function answered with an error.");
        return functionsError(httpStatus, message, fields.value(QStringLiteral("status")).toString(),
                              fields.value(QStringLiteral("details")));
    }
    if (httpStatus < 200 || httpStatus > 299)
        return functionsError(httpStatus, QStringLiteral("The function answered with HTTP status %1.")
                                                  .arg(httpStatus));
    if (!isObject)
        return functionsError(httpStatus, QStringLiteral("Response is not valid JSON object."));
    // "result" is tried before "data", and a key that is present with a null value still returns
    // that null as the value.
    for (const QString &key : {QStringLiteral("result"), QStringLiteral("data")}) {
        if (reply.contains(key))
            return reply.value(key);
    }
    return functionsError(httpStatus, QStringLiteral("Response is missing data field."));
}

} // namespace CallableReply
