/*
 * Builds scripted replies for the fake function. answer() and choices() wrap a completion-style
 * record from gptResponce() in a 200 envelope through result(). error() builds an error body with
 * any status. Every builder ends in raw(), which sets only status and body, leaving the delay at
 * zero and the connection open. after() copies any built reply with a delay, so it chains onto
 * each builder.
 */
#include "support/FakeReply.h"

#include <QJsonArray>
#include <QJsonDocument>

FakeReply FakeReply::answer(const QString &text)
{
    return choices({text});
}

FakeReply FakeReply::choices(const QStringList &texts)
{
    return result(gptResponce(texts));
}

FakeReply FakeReply::result(const QJsonValue &value, const QString &envelopeKey)
{
    // Compact JSON under the one key, so answer("Hi") yields a body whose "result" object has a
    // single choice with text "Hi" and index 0.
    return raw(200, QJsonDocument(QJsonObject{{envelopeKey, value}}).toJson(QJsonDocument::Compact));
}

FakeReply FakeReply::error(int httpStatus, const QString &status, const QString &message)
{
    const QJsonObject error{{QStringLiteral("status"), status}, {QStringLiteral("message"), message}};
    return raw(httpStatus,
               QJsonDocument(QJsonObject{{QStringLiteral("error"), error}}).toJson(QJsonDocument::Compact));
}

FakeReply FakeReply::raw(int httpStatus, const QByteArray &body)
{
    FakeReply reply;
    reply.httpStatus = httpStatus;
    reply.body = body;
    return reply;
}

FakeReply FakeReply::dropped()
{
    FakeReply reply;
    reply.dropConnection = true;
    return reply;
}

FakeReply FakeReply::after(std::chrono::milliseconds wait) const
{
    // Works on a copy, so the original stays undelayed and can be queued again.
    FakeReply reply = *this;
    reply.delay = wait;
    return reply;
}

QJsonObject FakeReply::gptResponce(const QStringList &choiceTexts)
{
    QJsonArray choices;
    // Each text becomes one choice whose index is its position in the list.
    for (qsizetype index = 0; index < choiceTexts.size(); ++index) {
        choices.append(QJsonObject{{QStringLiteral("text"), choiceTexts.at(index)},
                                   {QStringLiteral("index"), index},
                                   {QStringLiteral("finish_reason"), QStringLiteral("stop")}});
    }
    // Fixed token counts, with the total equal to 12 + 34.
    const QJsonObject usage{{QStringLiteral("prompt_tokens"), 12},
                            {QStringLiteral("completion_tokens"), 34},
                            {QStringLiteral("total_tokens"), 46}};
    return QJsonObject{{QStringLiteral("id"), QStringLiteral("cmpl-1")},
                       {QStringLiteral("object"), QStringLiteral("text_completion")},
                       {QStringLiteral("created"), 1700000000},
                       {QStringLiteral("model"), QStringLiteral("tutor-model")},
                       {QStringLiteral("choices"), choices},
                       {QStringLiteral("usage"), usage}};
}
