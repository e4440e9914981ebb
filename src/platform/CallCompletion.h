#pragma once

#include "platform/Result.h"

#include <QJsonValue>
#include <QObject>

#include <functional>

// Carries one call's outcome from the client's thread to the thread of the
// object that asked for it, and to nobody once that object is gone.
class CallCompletion : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void(Result<QJsonValue>)>;

    // Made on the caller's thread, while `context` surely lives.
    CallCompletion(QObject *context, Completion completion);

    // Hands the outcome on and goes.
    void finish(const Result<QJsonValue> &outcome);

signals:
    void finished(const Result<QJsonValue> &outcome);
};
