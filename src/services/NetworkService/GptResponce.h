#pragma once

#include "platform/Result.h"

#include <QJsonValue>
#include <QList>
#include <QString>

// What the cloud function "chatRequest" answers. Decoded only; every field is
// required, and the wire keys are snake case.
struct GptResponce
{
    struct Choice
    {
        QString text;
        qint64 index = 0;
        QString finishReason;
    };

    struct Usage
    {
        qint64 promptTokens = 0;
        qint64 completionTokens = 0;
        qint64 totalTokens = 0;
    };

    QString id;
    QString object;
    qint64 created = 0;
    QString model;
    QList<Choice> choices;
    Usage usage;

    static inline const QString decodingErrorDomain = QStringLiteral("DecodingError");
    enum DecodingErrorCode { keyNotFound = 0, typeMismatch = 1 };

    // Converts the keys from snake case, then reads every field; an error names
    // the first missing or mistyped one.
    static Result<GptResponce> decode(const QJsonValue &value);
};
