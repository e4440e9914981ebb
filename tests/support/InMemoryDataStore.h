#pragma once

#include "services/DataStore/DataStore.h"

#include <QHash>
#include <QList>

// A conversation store that keeps its records in memory and keeps the store's
// rules: reads newest first and in order, writes finish on a later turn of the
// event loop, saving messages for an unknown conversation fails, and every
// write but the insert of a conversation announces a change.
class InMemoryDataStore : public DataStore
{
    Q_OBJECT
public:
    static inline const QString errorDomain = QStringLiteral("InMemoryDataStore");
    enum ErrorCode { notFound = 1 };

    using DataStore::DataStore;

    Result<QList<ConversationStorageModel>> fetchConversations() override;
    Result<QList<MessageStorageModel>> fetchMessages(const QString &conversationId) override;

    void saveConversation(const ConversationStorageModel &conversation, QObject *context, Completion done) override;
    void updateConversation(const QString &id, const QString &title, PromptType type, QObject *context,
                            Completion done) override;
    void saveMessages(const QList<MessageStorageModel> &messages, const QString &conversationId,
                      QObject *context, Completion done) override;
    void deleteConversation(const QString &id, QObject *context, Completion done) override;

private:
    using Body = std::function<std::optional<AppError>()>;
    // Runs `body` on a later turn, announces a change after a successful body
    // when `announces`, then completes on `context`.
    void write(Body body, bool announces, QObject *context, Completion done);

    QList<ConversationStorageModel> m_conversations;
    QHash<QString, QList<MessageStorageModel>> m_messages;
};
