/*
 * Serves fixed data held in memory. Reads return sorted copies of the lists given at construction.
 * Every write reports success on its context's thread and changes nothing. The first subscriber to
 * dataChanged sets off one queued announcement.
 */
#include "services/DataStore/DataSourceMock.h"

#include <QMetaMethod>

#include <algorithm>

namespace {

// Queues done(none) to context's thread, so it never runs inside the write call. A null context or
// an empty done queues nothing, and the queued call is dropped with context if context is deleted
// first.
void succeed(QObject *context, const DataStore::Completion &done)
{
    if (context && done)
        QMetaObject::invokeMethod(context, [done] { done(std::nullopt); }, Qt::QueuedConnection);
}

} // namespace

DataSourceMock::DataSourceMock(QList<ConversationStorageModel> conversations,
                               QHash<QString, QList<MessageStorageModel>> messagesByConversation, QObject *parent)
    : DataStore(parent)
    , m_conversations(std::move(conversations))
    , m_messagesByConversation(std::move(messagesByConversation))
{
}

Result<QList<ConversationStorageModel>> DataSourceMock::fetchConversations()
{
    QList<ConversationStorageModel> conversations = m_conversations;
    // The sort is stable, so conversations with equal dates keep the order they were given in.
    std::stable_sort(conversations.begin(), conversations.end(),
                     [](const ConversationStorageModel &a, const ConversationStorageModel &b) { return a.date > b.date; });
    return conversations;
}

Result<QList<MessageStorageModel>> DataSourceMock::fetchMessages(const QString &conversationId)
{
    // value() gives an empty list for an identifier not held, so the read succeeds with no
    // messages.
    QList<MessageStorageModel> messages = m_messagesByConversation.value(conversationId);
    std::stable_sort(messages.begin(), messages.end(),
                     [](const MessageStorageModel &a, const MessageStorageModel &b) { return a.order < b.order; });
    return messages;
}

void DataSourceMock::saveConversation(const ConversationStorageModel &, QObject *context, Completion done)
{
    succeed(context, done);
}

void DataSourceMock::updateConversation(const QString &, const QString &, PromptType, QObject *context,
                                        Completion done)
{
    succeed(context, done);
}

void DataSourceMock::saveMessages(const QList<MessageStorageModel> &, const QString &, QObject *context,
                                  Completion done)
{
    succeed(context, done);
}

void DataSourceMock::deleteConversation(const QString &, QObject *context, Completion done)
{
    succeed(context, done);
}

void DataSourceMock::connectNotify(const QMetaMethod &signal)
{
    // connectNotify runs for every connection to any signal. The flag lets only the first
    // connection to dataChanged schedule the announcement, so it is emitted once.
    if (m_changeAnnounced || signal != QMetaMethod::fromSignal(&DataStore::dataChanged))
        return;
    m_changeAnnounced = true;
    QMetaObject::invokeMethod(this, &DataStore::dataChanged, Qt::QueuedConnection);
}
