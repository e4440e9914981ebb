#include "services/DataStore/CoreDataContainer.h"

#include "services/DataStore/SqliteError.h"
#include "services/DataStore/StoreReader.h"
#include "services/DataStore/StoreWriter.h"
#include "services/DataStore/WriteCompletion.h"

#include <QDir>
#include <QStandardPaths>

#include <sqlite3.h>

namespace {

AppError notOpen()
{
    return SqliteError::make(SQLITE_CANTOPEN, QStringLiteral("The conversation store is not open"));
}

} // namespace

CoreDataContainer::CoreDataContainer(bool inMemory, const QString &databasePath, QObject *parent)
    : DataStore(parent),
      m_connections(inMemory ? StoreConnections::openInMemory()
                             : StoreConnections::openFile(databasePath.isEmpty() ? defaultDatabasePath()
                                                                                 : databasePath)),
      m_writerQueue(new QObject)
{
    m_writerThread.setObjectName(QStringLiteral("CoreDataContainer writer"));
    m_writerQueue->moveToThread(&m_writerThread);
    m_writerThread.start();
}

CoreDataContainer::~CoreDataContainer()
{
    // Queued behind every write asked for so far, so they all commit first.
    QMetaObject::invokeMethod(m_writerQueue, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    m_writerThread.wait();
    delete m_writerQueue;
}

QString CoreDataContainer::defaultDatabasePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("VarloAI.sqlite"));
}

Result<QList<ConversationStorageModel>> CoreDataContainer::fetchConversations()
{
    if (!m_connections.reader)
        return notOpen();
    return StoreReader::fetchConversations(*m_connections.reader);
}

Result<QList<MessageStorageModel>> CoreDataContainer::fetchMessages(const QString &conversationId)
{
    if (!m_connections.reader)
        return notOpen();
    return StoreReader::fetchMessages(*m_connections.reader, conversationId);
}

void CoreDataContainer::saveConversation(const ConversationStorageModel &conversation, QObject *context,
                                         Completion done)
{
    enqueue([conversation](SqliteConnection &connection) {
        return StoreWriter::saveConversation(connection, conversation);
    }, Announce::no, context, std::move(done));
}

void CoreDataContainer::updateConversation(const QString &id, const QString &title, PromptType type,
                                           QObject *context, Completion done)
{
    enqueue([id, title, type](SqliteConnection &connection) {
        return StoreWriter::updateConversation(connection, id, title, type);
    }, Announce::yes, context, std::move(done));
}

void CoreDataContainer::saveMessages(const QList<MessageStorageModel> &messages, const QString &conversationId,
                                     QObject *context, Completion done)
{
    enqueue([messages, conversationId](SqliteConnection &connection) {
        return StoreWriter::saveMessages(connection, messages, conversationId);
    }, Announce::yes, context, std::move(done));
}

void CoreDataContainer::deleteConversation(const QString &id, QObject *context, Completion done)
{
    enqueue([id](SqliteConnection &connection) {
        return StoreWriter::deleteConversation(connection, id);
    }, Announce::yes, context, std::move(done));
}

void CoreDataContainer::enqueue(Write write, Announce announce, QObject *context, Completion done)
{
    auto *completion = new WriteCompletion(context, std::move(done));
    completion->moveToThread(&m_writerThread);
    std::shared_ptr<SqliteConnection> connection = m_connections.writer;
    QMetaObject::invokeMethod(m_writerQueue, [this, write = std::move(write), announce, completion, connection] {
        const std::optional<AppError> failure = connection ? write(*connection) : notOpen();
        // This object outlives the writer thread, and a queued call to it is dropped with it.
        if (!failure && announce == Announce::yes)
            QMetaObject::invokeMethod(this, &DataStore::dataChanged, Qt::QueuedConnection);
        emit completion->finished(failure);
        delete completion;
    }, Qt::QueuedConnection);
}
