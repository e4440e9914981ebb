/*
 * Keeps conversations in a public list that tests set and inspect directly. Reads come back at
 * once, from the list or from the planted readFailure. Writes change the list at once, but their
 * completion callback and any dataChanged signal run later through a queued call, so a test must
 * let the event loop turn before it sees them.
 */
#include "support/PlantedDataStore.h"

#include <QMetaObject>
#include <QPointer>

PlantedDataStore::PlantedDataStore(QList<ConversationStorageModel> conversations, QObject *parent)
    : DataStore(parent)
    , conversations(std::move(conversations))
{
}

Result<QList<ConversationStorageModel>> PlantedDataStore::fetchConversations()
{
    // Counts every call, including ones that return the planted failure, so a test can check how
    // often the list was reloaded.
    ++fetchCount;
    if (readFailure)
        return *readFailure;
    return conversations;
}

Result<QList<MessageStorageModel>> PlantedDataStore::fetchMessages(const QString &)
{
    // Messages are never stored; every conversation reads as having none.
    return QList<MessageStorageModel>();
}

void PlantedDataStore::saveConversation(const ConversationStorageModel &conversation,
                                        QObject *context, Completion done)
{
    // Prepending keeps the newest conversation first, the order the list is planted in.
    conversations.prepend(conversation);
    // No dataChanged for a save, unlike update and delete.
    complete(context, std::move(done), std::nullopt, false);
}

void PlantedDataStore::updateConversation(const QString &id, const QString &title,
                                          PromptType type, QObject *context, Completion done)
{
    // Every conversation with a matching id is changed; an unknown id changes nothing but still
    // completes and announces.
    for (ConversationStorageModel &conversation : conversations) {
        if (conversation.id == id) {
            conversation.title = title;
            conversation.type = storedType(type);
        }
    }
    complete(context, std::move(done), std::nullopt, true);
}

void PlantedDataStore::saveMessages(const QList<MessageStorageModel> &, const QString &,
                                    QObject *context, Completion done)
{
    // The messages are dropped; only the completion and the dataChanged signal are imitated.
    complete(context, std::move(done), std::nullopt, true);
}

void PlantedDataStore::deleteConversation(const QString &id, QObject *context, Completion done)
{
    // A planted delete failure leaves the list untouched, reports the error to the callback and
    // emits no dataChanged.
    if (deleteFailure) {
        complete(context, std::move(done), deleteFailure, false);
        return;
    }
    // Removes every entry with this id, so duplicates all go.
    conversations.removeIf([&id](const ConversationStorageModel &c) { return c.id == id; });
    complete(context, std::move(done), std::nullopt, true);
}

void PlantedDataStore::complete(QObject *context, Completion done, std::optional<AppError> outcome,
                                bool announce)
{
    // Queued on this object, so the callback runs on a later event-loop turn even though the list
    // has already changed.
    QMetaObject::invokeMethod(
        this,
        [this, context = QPointer<QObject>(context), done = std::move(done), outcome, announce] {
            // dataChanged is emitted even when the callback is skipped, because it does not depend
            // on the context.
            if (announce)
                emit dataChanged();
            if (context)
                done(outcome);
        },
        Qt::QueuedConnection);
}
