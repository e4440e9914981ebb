/*
 * Writes and reads conversations through the app's own store types, so a test can seed a store and
 * later read back what its file still holds, the same way the app would.
 */
#include "support/StoredConversations.h"

#include "services/DataStore/CoreDataContainer.h"
#include "services/DataStore/DataStore.h"
#include "support/AwaitWrite.h"

bool storeConversation(DataStore &store, const ConversationStorageModel &conversation)
{
    // awaitWrite() returns true when the write failed, so a failed conversation write returns
    // before the question is saved.
    if (awaitWrite([&](QObject *context, DataStore::Completion done) {
            store.saveConversation(conversation, context, done);
        }))
        return false;
    const MessageStorageModel question{conversation.id + QStringLiteral("-question"), 0,
                                       MessageStorageModel::Contetn::user(QStringLiteral("A question"))};
    return !awaitWrite([&](QObject *context, DataStore::Completion done) {
        store.saveMessages({question}, conversation.id, context, done);
    });
}

QStringList storedConversationsIn(const QString &path)
{
    CoreDataContainer store(false, path);
    QStringList conversations;
    const auto stored = store.fetchConversations();
    if (stored) {
        for (const ConversationStorageModel &conversation : stored.value()) {
            const auto rows = store.fetchMessages(conversation.id);
            // A conversation whose messages cannot be fetched reports -1 rows; if the
            // conversations themselves cannot be fetched the list is empty.
            conversations << QStringLiteral("%1: %2 rows").arg(conversation.title).arg(rows ? rows.value().size() : -1);
        }
    }
    return conversations;
}
