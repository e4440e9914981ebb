#include "support/StoredConversations.h"

#include "services/DataStore/DataStore.h"
#include "support/AwaitWrite.h"

bool storeConversation(DataStore &store, const ConversationStorageModel &conversation)
{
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
