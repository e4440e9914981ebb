/*
 * Reads at once on the caller's thread, then queues only the captured outcome to context, so done
 * never runs inside the call.
 */
#include "services/DataStore/DataStore.h"

void DataStore::fetchMessagesInBackground(const QString &conversationId, QObject *context, MessagesRead done)
{
    if (context && done)
        QMetaObject::invokeMethod(context, [read = fetchMessages(conversationId), done] { done(read); },
                                  Qt::QueuedConnection);
}
