#include "services/DataStore/ReadCompletion.h"

ReadCompletion::ReadCompletion(QObject *context, DataStore::MessagesRead done)
{
    // A queued connection to `context` is dropped with it, whichever thread deletes it.
    if (context && done)
        connect(this, &ReadCompletion::finished, context, std::move(done), Qt::QueuedConnection);
}
