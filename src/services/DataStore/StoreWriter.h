#pragma once

#include "common/chat/PromptType.h"
#include "platform/AppError.h"
#include "services/DataStore/ConversationStorageModel.h"
#include "services/DataStore/MessageStorageModel.h"

#include <QList>
#include <QString>

#include <optional>

class SqliteConnection;

// The store's writes, each one transaction that commits whole or not at all.
// Each gives none on success, otherwise the failure.
namespace StoreWriter {

// An identifier that is already stored keeps its row; the insert is skipped.
std::optional<AppError> saveConversation(SqliteConnection &connection,
                                         const ConversationStorageModel &conversation);
std::optional<AppError> updateConversation(SqliteConnection &connection, const QString &id,
                                           const QString &title, PromptType type);
// notFound when no conversation has the identifier, even for an empty list.
std::optional<AppError> saveMessages(SqliteConnection &connection, const QList<MessageStorageModel> &messages,
                                     const QString &conversationId);
std::optional<AppError> deleteConversation(SqliteConnection &connection, const QString &id);

} // namespace StoreWriter
