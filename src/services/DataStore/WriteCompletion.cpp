#include "services/DataStore/WriteCompletion.h"

WriteCompletion::WriteCompletion(QObject *context, DataStore::Completion done)
{
    // A queued connection to `context` is dropped with it, whichever thread deletes it.
    if (context && done)
        connect(this, &WriteCompletion::finished, context, std::move(done), Qt::QueuedConnection);
}
