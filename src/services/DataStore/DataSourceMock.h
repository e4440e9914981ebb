#pragma once

#include "services/DataStore/DataStore.h"

#include <QHash>

// A store of fixed conversations and messages for screens drawn without the
// real store. Writes succeed and change nothing; it announces one change and
// then no more.
class DataSourceMock final : public DataStore
{
    Q_OBJECT
public:
    DataSourceMock(QList<ConversationStorageModel> conversations,
                   QHash<QString, QList<MessageStorageModel>> messagesByConversation, QObject *parent = nullptr);

    // Newest first.
    Result<QList<ConversationStorageModel>> fetchConversations() override;
    // In ascending order; none for an identifier it does not hold.
    Result<QList<MessageStorageModel>> fetchMessages(const QString &conversationId) override;

    void saveConversation(const ConversationStorageModel &conversation, QObject *context, Completion done) override;
    void updateConversation(const QString &id, const QString &title, PromptType type, QObject *context,
                            Completion done) override;
    void saveMessages(const QList<MessageStorageModel> &messages, const QString &conversationId, QObject *context,
                      Completion done) override;
    void deleteConversation(const QString &id, QObject *context, Completion done) override;

protected:
    // The one change is announced on the event loop's turn after the first
    // subscriber connects, so that everyone connecting meanwhile sees it.
    void connectNotify(const QMetaMethod &signal) override;

private:
    const QList<ConversationStorageModel> m_conversations;
    const QHash<QString, QList<MessageStorageModel>> m_messagesByConversation;
    bool m_changeAnnounced = false;
};
