#include "platform/CallCompletion.h"

CallCompletion::CallCompletion(QObject *context, Completion completion)
{
    // A queued connection to `context` is dropped with it, whichever thread deletes it.
    if (context && completion)
        connect(this, &CallCompletion::finished, context, std::move(completion), Qt::QueuedConnection);
}

void CallCompletion::finish(const Result<QJsonValue> &outcome)
{
    emit finished(outcome);
    deleteLater();
}
