#pragma once

#include "services/TitleService.h"
#include "support/ControllableDataStore.h"
#include "support/FakeCloudFunction.h"
#include "support/SwitchableNetwork.h"
#include "views/Chat/ConversationTimings.h"
#include "views/Chat/MessageListModel.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Everything a conversation talks to, for one test: the fake cloud function
// on loopback (and an offline switch), the real title service, and the real
// store on a temporary file behind a controllable front.
class ConversationHarness
{
public:
    // The real pauses divided by ten, in the same proportions.
    static const ConversationTimings fast;

    ConversationHarness();

    FakeCloudFunction &fake() { return *m_fake; }
    SwitchableNetwork &network() { return *m_network; }
    TitleService &titles() { return *m_titles; }
    ControllableDataStore &store() { return *m_store; }
    // The file behind store().
    QString storePath() const;

    // The one stored conversation's identifier; empty unless exactly one is stored.
    QString onlyConversationId();
    // The stored rows of a conversation, described as rowDescriptions() does, in the store's order.
    QStringList storedRows(const QString &conversationId);
    // The stored orders of a conversation, in the store's order.
    QList<qint64> storedOrders(const QString &conversationId);

    // A reply text the title service accepts.
    static QString titleReply(const QString &title, const QString &category);
    // "user:hi", "assistant:4", "image 8x6", "loading", "error:offline", "error:other".
    static QStringList rowDescriptions(const MessageListModel &rows);
    // One line per history entry of a recorded request: `user: "hi"`, `user: "" [image]`.
    static QStringList wireHistory(const RecordedRequest &request);
    static QString requestType(const RecordedRequest &request);
    // A small photo with some detail, the same every call.
    static QImage photo();

private:
    std::unique_ptr<FakeCloudFunction> m_fake;
    std::unique_ptr<SwitchableNetwork> m_network;
    std::unique_ptr<TitleService> m_titles;
    QTemporaryDir m_storeDirectory;
    std::unique_ptr<DataStore> m_backing;
    std::unique_ptr<ControllableDataStore> m_store;
};
