#pragma once

#include "platform/Result.h"
#include "services/DataStore/ConversationStorageModel.h"
#include "services/DataStore/MessageStorageModel.h"

#include <QList>
#include <QString>

class SqliteConnection;

// The store's two reads. Rows the records cannot read are left out; the
// records report them.
namespace StoreReader {

// Newest first.
Result<QList<ConversationStorageModel>> fetchConversations(SqliteConnection &connection);
// In ascending order; an identifier that is not stored gives an empty list.
Result<QList<MessageStorageModel>> fetchMessages(SqliteConnection &connection,
                                                 const QString &conversationId);

} // namespace StoreReader
