#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <chrono>

// One scripted answer of the fake cloud function.
struct FakeReply
{
    int httpStatus = 200;
    QByteArray body;
    std::chrono::milliseconds delay{0};
    // Close the connection without answering at all.
    bool dropConnection = false;

    // A normal reply whose choices hold these texts, in the "result" envelope.
    static FakeReply answer(const QString &text);
    static FakeReply choices(const QStringList &texts);
    // `value` as the callable result, under `envelopeKey` ("result" or "data").
    static FakeReply result(const QJsonValue &value,
                            const QString &envelopeKey = QStringLiteral("result"));
    // An HTTP error with the protocol's error body.
    static FakeReply error(int httpStatus, const QString &status, const QString &message);
    static FakeReply raw(int httpStatus, const QByteArray &body);
    static FakeReply dropped();

    // The same reply, sent only after `wait`.
    FakeReply after(std::chrono::milliseconds wait) const;

    // A complete reply record in wire form (snake-case keys) with these choice texts,
    // for tests that take a field away or change its type.
    static QJsonObject gptResponce(const QStringList &choiceTexts);
};
