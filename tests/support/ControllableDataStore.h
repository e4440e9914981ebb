#pragma once

#include "services/DataStore/DataStore.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <deque>

// Stands in front of a real store: passes every call on, but can hold the
// writes back until released, or fail chosen writes before they reach it.
// Logs every write asked for, in order.
class ControllableDataStore : public DataStore
{
    Q_OBJECT
public:
    enum class Write { saveConversation, updateConversation, saveMessages, deleteConversation };

    static inline const QString errorDomain = QStringLiteral("ControllableDataStore");

    explicit ControllableDataStore(DataStore &store, QObject *parent = nullptr);

    // The next `times` writes of this kind fail without reaching the store.
    void failNext(Write write, int times = 1) { m_failures[write] += times; }
    // Reads of messages fail while set, without reaching the store.
    void setMessageReadsFail(bool fail) { m_messageReadsFail = fail; }
    // Writes wait, in order, until release().
    void hold() { m_holding = true; }
    void release();
    qsizetype heldCount() const { return qsizetype(m_held.size()); }
    const QList<Write> &writes() const { return m_writes; }
    qsizetype writeCount(Write write) const { return m_writes.count(write); }

    Result<QList<ConversationStorageModel>> fetchConversations() override { return m_store->fetchConversations(); }
    Result<QList<MessageStorageModel>> fetchMessages(const QString &conversationId) override;
    void fetchMessagesInBackground(const QString &conversationId, QObject *context, MessagesRead done) override;

    void saveConversation(const ConversationStorageModel &conversation, QObject *context, Completion done) override;
    void updateConversation(const QString &id, const QString &title, PromptType type, QObject *context,
                            Completion done) override;
    void saveMessages(const QList<MessageStorageModel> &messages, const QString &conversationId,
                      QObject *context, Completion done) override;
    void deleteConversation(const QString &id, QObject *context, Completion done) override;

private:
    // Hands the store's call a completion that reaches the caller only while its context lives.
    using Forward = std::function<void(QObject *context, Completion done)>;
    void pass(Write write, Forward forward, QObject *context, Completion done);
    void run(Write write, const Forward &forward, const QPointer<QObject> &context, const Completion &done);

    struct Held
    {
        Write write;
        Forward forward;
        QPointer<QObject> context;
        Completion done;
    };

    QPointer<DataStore> m_store;
    QHash<Write, int> m_failures;
    bool m_messageReadsFail = false;
    bool m_holding = false;
    std::deque<Held> m_held;
    QList<Write> m_writes;
};
