/*
 * Wraps a real DataStore. Reads go to the wrapped store, except message reads while they are set
 * to fail. Every write is logged in m_writes, and pass() then either queues it while holding or
 * runs it. run() uses up one planned failure for that write kind and reports it on a later event
 * loop turn. Otherwise it forwards the call through a Forward closure and passes the result back
 * only while the caller's context lives. release() runs the queued writes in the order they came.
 */
#include "support/ControllableDataStore.h"

#include <QTimer>

ControllableDataStore::ControllableDataStore(DataStore &store, QObject *parent) : DataStore(parent), m_store(&store)
{
    // Relays the wrapped store's signals, so anyone listening to this object also sees them.
    connect(&store, &DataStore::dataChanged, this, &DataStore::dataChanged);
    connect(&store, &DataStore::recoveredFromDamage, this, &DataStore::recoveredFromDamage);
}

Result<QList<MessageStorageModel>> ControllableDataStore::fetchMessages(const QString &conversationId)
{
    // Failed reads use code 2 and failed writes use code 1, so a test can tell them apart.
    if (m_messageReadsFail)
        return AppError{errorDomain, 2, {{QStringLiteral("Message"), QStringLiteral("read refused")}}};
    return m_store->fetchMessages(conversationId);
}

void ControllableDataStore::fetchMessagesInBackground(const QString &conversationId, QObject *context,
                                                      MessagesRead done)
{
    // While reads fail, the base class's implementation runs instead of the wrapped store's.
    if (m_messageReadsFail)
        DataStore::fetchMessagesInBackground(conversationId, context, std::move(done));
    else
        m_store->fetchMessagesInBackground(conversationId, context, std::move(done));
}

void ControllableDataStore::release()
{
    // Cleared before draining, so a write started from a released write's completion runs directly
    // instead of queuing again.
    m_holding = false;
    while (!m_held.empty()) {
        // Taken off the queue before it runs, so writes added meanwhile join the back of the
        // queue.
        Held held = std::move(m_held.front());
        m_held.pop_front();
        run(held.write, held.forward, held.context, held.done);
    }
}

void ControllableDataStore::saveConversation(const ConversationStorageModel &conversation, QObject *context,
                                             Completion done)
{
    pass(
        Write::saveConversation,
        [this, conversation](QObject *ctx, Completion forwarded) {
            m_store->saveConversation(conversation, ctx, std::move(forwarded));
        },
        context, std::move(done));
}

void ControllableDataStore::updateConversation(const QString &id, const QString &title, PromptType type,
                                               QObject *context, Completion done)
{
    pass(
        Write::updateConversation,
        [this, id, title, type](QObject *ctx, Completion forwarded) {
            m_store->updateConversation(id, title, type, ctx, std::move(forwarded));
        },
        context, std::move(done));
}

void ControllableDataStore::saveMessages(const QList<MessageStorageModel> &messages, const QString &conversationId,
                                         QObject *context, Completion done)
{
    pass(
        Write::saveMessages,
        [this, messages, conversationId](QObject *ctx, Completion forwarded) {
            m_store->saveMessages(messages, conversationId, ctx, std::move(forwarded));
        },
        context, std::move(done));
}

void ControllableDataStore::deleteConversation(const QString &id, QObject *context, Completion done)
{
    pass(
        Write::deleteConversation,
        [this, id](QObject *ctx, Completion forwarded) { m_store->deleteConversation(id, ctx, std::move(forwarded)); },
        context, std::move(done));
}

void ControllableDataStore::pass(Write write, Forward forward, QObject *context, Completion done)
{
    // Logged when asked, even if it is then held or made to fail.
    m_writes.append(write);
    if (m_holding) {
        // The context is kept as a QPointer, so if it is destroyed while held, its completion is
        // dropped.
        m_held.push_back(Held{write, std::move(forward), context, std::move(done)});
        return;
    }
    run(write, forward, context, done);
}

void ControllableDataStore::run(Write write, const Forward &forward, const QPointer<QObject> &context,
                                const Completion &done)
{
    // value() gives 0 for a kind with no planned failures. After failNext(saveMessages, 2), the
    // first two saves fail and the third reaches the store.
    if (m_failures.value(write) > 0) {
        --m_failures[write];
        // Like a store's failure: reported later, never inside the call.
        QTimer::singleShot(0, this, [context, done] {
            if (context && done)
                done(AppError{errorDomain, 1, {{QStringLiteral("Message"), QStringLiteral("write refused")}}});
        });
        return;
    }
    // If the wrapped store is gone, the write is dropped and no completion runs.
    if (!m_store)
        return;
    // This object is the store's context; the caller hears back only while its own context lives.
    forward(this, [context, done](std::optional<AppError> failure) {
        if (context && done)
            done(failure);
    });
}
