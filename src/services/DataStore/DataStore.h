#pragma once

#include "common/chat/PromptType.h"
#include "platform/AppError.h"
#include "platform/Result.h"
#include "services/DataStore/ConversationStorageModel.h"
#include "services/DataStore/MessageStorageModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The on-device conversation store. Reads are synchronous and belong to the
// main thread, but for the one read of a conversation's messages in the
// background; writes run in the background. Both report back through a
// completion that runs on `context`'s thread, and not at all once `context`
// is gone (the write itself still finishes).
class DataStore : public QObject
{
    Q_OBJECT
public:
    // None on success, otherwise the failure.
    using Completion = std::function<void(std::optional<AppError>)>;
    using MessagesRead = std::function<void(Result<QList<MessageStorageModel>>)>;

    using QObject::QObject;

    // Every stored conversation, newest first.
    virtual Result<QList<ConversationStorageModel>> fetchConversations() = 0;
    // The conversation's messages in ascending order.
    virtual Result<QList<MessageStorageModel>> fetchMessages(const QString &conversationId) = 0;
    // The same read, away from the calling thread where the store can; its
    // outcome comes to `done` later, never inside the call. This one reads at
    // once and only hands the outcome over later.
    virtual void fetchMessagesInBackground(const QString &conversationId, QObject *context, MessagesRead done);

    // Inserts the conversation; announces nothing.
    virtual void saveConversation(const ConversationStorageModel &conversation, QObject *context,
                                  Completion done) = 0;
    // Retitles and re-kinds every conversation with the identifier; announces a change.
    virtual void updateConversation(const QString &id, const QString &title, PromptType type,
                                    QObject *context, Completion done) = 0;
    // Appends the messages to the conversation; announces a change.
    virtual void saveMessages(const QList<MessageStorageModel> &messages, const QString &conversationId,
                              QObject *context, Completion done) = 0;
    // Deletes every conversation with the identifier; announces a change.
    virtual void deleteConversation(const QString &id, QObject *context, Completion done) = 0;

signals:
    // A write that announces changes has committed. Emitted on the main thread.
    void dataChanged();
    // The store was found damaged and started afresh with every row that still
    // read; stored conversations or messages may be gone. Emitted on the main
    // thread, before the dataChanged() that follows.
    void recoveredFromDamage();
};
