/*
 * Holds conversations in a list and messages in a hash keyed by conversation id. Reads are
 * answered at once with sorted copies, so callers never change the stored order. Each write
 * captures its arguments by value into a body that write() runs on a later event-loop turn.
 * write() then emits dataChanged() when the body succeeded and the write announces, and calls the
 * completion only if its context object still exists.
 */
#include "support/InMemoryDataStore.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

Result<QList<ConversationStorageModel>> InMemoryDataStore::fetchConversations()
{
    QList<ConversationStorageModel> conversations = m_conversations;
    // Newest date first; stable_sort keeps insertion order among equal dates.
    std::stable_sort(conversations.begin(), conversations.end(),
                     [](const auto &left, const auto &right) { return left.date > right.date; });
    return conversations;
}

Result<QList<MessageStorageModel>> InMemoryDataStore::fetchMessages(const QString &conversationId)
{
    QList<MessageStorageModel> messages = m_messages.value(conversationId);
    // Ascending order field, with ties kept in the order they were saved; an unknown id yields an
    // empty list, not an error.
    std::stable_sort(messages.begin(), messages.end(),
                     [](const auto &left, const auto &right) { return left.order < right.order; });
    return messages;
}

void InMemoryDataStore::saveConversation(const ConversationStorageModel &conversation, QObject *context,
                                         Completion done)
{
    // Passes false for announces, so inserting a conversation never emits dataChanged().
    write(
        [this, conversation]() -> std::optional<AppError> {
            const bool stored = std::any_of(m_conversations.cbegin(), m_conversations.cend(),
                                            [&](const auto &existing) { return existing.id == conversation.id; });
            // Saving an id that is already stored succeeds without replacing the stored record.
            if (!stored)
                m_conversations.append(conversation);
            return std::nullopt;
        },
        false, context, std::move(done));
}

void InMemoryDataStore::updateConversation(const QString &id, const QString &title, PromptType type,
                                           QObject *context, Completion done)
{
    write(
        [this, id, title, type]() -> std::optional<AppError> {
            // Updates every match; an unknown id changes nothing but still succeeds and announces
            // a change.
            for (ConversationStorageModel &conversation : m_conversations) {
                if (conversation.id == id) {
                    conversation.title = title;
                    conversation.type = storedType(type);
                }
            }
            return std::nullopt;
        },
        true, context, std::move(done));
}

void InMemoryDataStore::saveMessages(const QList<MessageStorageModel> &messages, const QString &conversationId,
                                     QObject *context, Completion done)
{
    write(
        [this, messages, conversationId]() -> std::optional<AppError> {
            const bool stored = std::any_of(m_conversations.cbegin(), m_conversations.cend(),
                                            [&](const auto &existing) { return existing.id == conversationId; });
            // Failing here skips both the append and dataChanged(); the completion receives domain
            // errorDomain and code notFound.
            if (!stored)
                return AppError{errorDomain, notFound, {}};
            // Appends without checking for repeated messages; fetchMessages() sorts by order on
            // each read.
            m_messages[conversationId].append(messages);
            return std::nullopt;
        },
        true, context, std::move(done));
}

void InMemoryDataStore::deleteConversation(const QString &id, QObject *context, Completion done)
{
    write(
        [this, id]() -> std::optional<AppError> {
            // Removes the conversation and its messages; deleting an unknown id is not an error
            // and still announces.
            m_conversations.removeIf([&](const auto &conversation) { return conversation.id == id; });
            m_messages.remove(id);
            return std::nullopt;
        },
        true, context, std::move(done));
}

void InMemoryDataStore::write(Body body, bool announces, QObject *context, Completion done)
{
    // A zero-delay timer on this object runs the body on a later event-loop turn, and not at all
    // if the store is destroyed first.
    QTimer::singleShot(0, this, [this, body = std::move(body), announces, context = QPointer<QObject>(context),
                                 done = std::move(done)] {
        const std::optional<AppError> failure = body();
        if (!failure && announces)
            emit dataChanged();
        // The QPointer becomes null when the caller's context is destroyed; the write still takes
        // effect but done is skipped.
        if (context && done)
            done(failure);
    });
}
