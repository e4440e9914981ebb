#pragma once

#include "services/DataStore/DataStore.h"

#include <QList>

#include <optional>

// An in-memory conversation store holding the conversations a test plants,
// newest first as given. It can be told to fail reads or deletes; deletes
// complete on a later turn of the event loop, as the real store's do.
class PlantedDataStore : public DataStore
{
    Q_OBJECT
public:
    explicit PlantedDataStore(QList<ConversationStorageModel> conversations = {},
                              QObject *parent = nullptr);

    QList<ConversationStorageModel> conversations;
    std::optional<AppError> readFailure;
    std::optional<AppError> deleteFailure;
    int fetchCount = 0;

    Result<QList<ConversationStorageModel>> fetchConversations() override;
    Result<QList<MessageStorageModel>> fetchMessages(const QString &conversationId) override;
    void saveConversation(const ConversationStorageModel &conversation, QObject *context,
                          Completion done) override;
    void updateConversation(const QString &id, const QString &title, PromptType type,
                            QObject *context, Completion done) override;
    void saveMessages(const QList<MessageStorageModel> &messages, const QString &conversationId,
                      QObject *context, Completion done) override;
    void deleteConversation(const QString &id, QObject *context, Completion done) override;

private:
    void complete(QObject *context, Completion done, std::optional<AppError> outcome, bool announce);
};
