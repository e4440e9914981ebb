/*
 * Implements the SQLite-backed DataStore over a set of connections: a reader used synchronously
 * under a mutex, a background reader used on the reader thread, and a writer used on the writer
 * thread. Writes run one at a time on the writer thread in the order they were posted, and each
 * result goes back through a WriteCompletion. The writer thread also runs damage checks and store
 * replacement. m_generation counts connection sets. A damage report carries the generation it saw,
 * so one damaged set is replaced once, however many failures report it. With an empty path (in
 * memory), no damage check, reopen or replacement takes place.
 */
#include "services/DataStore/CoreDataContainer.h"

#include "common/Logger.h"
#include "services/DataStore/ReadCompletion.h"
#include "services/DataStore/SqliteError.h"
#include "services/DataStore/StoreFiles.h"
#include "services/DataStore/StoreReader.h"
#include "services/DataStore/StoreWriter.h"
#include "services/DataStore/WriteCompletion.h"

#include <QDir>
#include <QStandardPaths>

#include <sqlite3.h>

namespace {

AppError notOpen()
{
    // Uses SQLite's own open-failure code, so callers handle "not open" like any other SQLite
    // error.
    return SqliteError::make(SQLITE_CANTOPEN, QStringLiteral("The conversation store is not open"));
}

} // namespace

// m_indexBesideLog is computed from m_path and then passed to openFile, so both must already be
// set when m_connections is built.
CoreDataContainer::CoreDataContainer(bool inMemory, const QString &databasePath, QObject *parent)
    : DataStore(parent),
      m_path(inMemory ? QString() : databasePath.isEmpty() ? defaultDatabasePath() : databasePath),
      m_indexBesideLog(inMemory ? std::nullopt : StoreFiles::indexBesideLog(m_path)),
      m_connections(inMemory ? StoreConnections::openInMemory() : StoreConnections::openFile(m_path, m_indexBesideLog)),
      m_writerQueue(new QObject),
      m_readerQueue(new QObject)
{
    m_writerThread.setObjectName(QStringLiteral("CoreDataContainer writer"));
    m_writerQueue->moveToThread(&m_writerThread);
    m_writerThread.start();
    m_readerThread.setObjectName(QStringLiteral("CoreDataContainer reader"));
    m_readerQueue->moveToThread(&m_readerThread);
    m_readerThread.start();
    // An in-memory store, or a file whose writer failed to open, gets no damage check.
    if (m_path.isEmpty() || !m_connections.writer)
        return;
    // The check reads the whole file: off the main thread, ahead of every write.
    QMetaObject::invokeMethod(m_writerQueue, [this] {
        std::shared_ptr<SqliteConnection> connection = writer();
        const std::optional<AppError> damage =
            connection ? StoreConnections::findDamage(*connection, m_path) : std::nullopt;
        // Dropping this reference before any replacement matters, because a held shared_ptr would
        // keep the damaged file's writer connection open.
        connection.reset();
        // The current generation is passed, so the replacement is not skipped as stale.
        if (damage)
            replaceDamaged(*damage, generation());
        // From here on the store is written to: its index is its own.
        m_indexBesideLog.reset();
    }, Qt::QueuedConnection);
}

CoreDataContainer::~CoreDataContainer()
{
    // Quitting waits for one read at most, not for a queue of them.
    m_closing = true;
    // The quit is queued behind reads that are already pending. Those reads see m_closing and
    // delete their completion without reading, so only a read already in progress delays this
    // wait.
    QMetaObject::invokeMethod(m_readerQueue, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    m_readerThread.wait();
    // It is deleted only after its thread has stopped, so no queued call can still reach it.
    delete m_readerQueue;
    // Queued behind every write asked for so far, so they all commit first.
    QMetaObject::invokeMethod(m_writerQueue, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    m_writerThread.wait();
    delete m_writerQueue;
    // A damaged store was replaced when found, so this one is sound.
    m_connections.foldLogInOnClose();
}

QString CoreDataContainer::defaultDatabasePath()
{
    // The file lives in the platform's per-application data directory.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("VarloAI.sqlite"));
}

template <typename Value>
Result<Value> CoreDataContainer::read(const std::function<Result<Value>(SqliteConnection &)> &read)
{
    // Each synchronous read holds m_connectionsMutex for the whole query. Reads are therefore
    // serialised with one another and with any swap of the connection set.
    QMutexLocker lock(&m_connectionsMutex);
    if (!m_connections.reader)
        return notOpen();
    Result<Value> result = read(*m_connections.reader);
    // The generation is read while the same lock is held, so the report names the set that failed.
    if (!result)
        reportDamage(result.error(), m_generation);
    return result;
}

void CoreDataContainer::reportDamage(const AppError &failure, int generation)
{
    // In-memory stores and failures that are not damage are returned to the caller without any
    // repair.
    if (m_path.isEmpty() || !StoreConnections::isDamage(failure))
        return;
    // Replacement is queued on the writer thread, behind the writes already posted, and never runs
    // on the reading thread.
    QMetaObject::invokeMethod(m_writerQueue, [this, failure, generation] {
        replaceDamaged(failure, generation);
    }, Qt::QueuedConnection);
}

Result<QList<ConversationStorageModel>> CoreDataContainer::fetchConversations()
{
    return read<QList<ConversationStorageModel>>(&StoreReader::fetchConversations);
}

Result<QList<MessageStorageModel>> CoreDataContainer::fetchMessages(const QString &conversationId)
{
    // conversationId is captured by reference, which works because read runs the lambda before
    // returning.
    return read<QList<MessageStorageModel>>([&conversationId](SqliteConnection &connection) {
        return StoreReader::fetchMessages(connection, conversationId);
    });
}

void CoreDataContainer::fetchMessagesInBackground(const QString &conversationId, QObject *context,
                                                  MessagesRead done)
{
    // The completion is moved to the reader thread, where the queued call below emits it and
    // deletes it.
    auto *completion = new ReadCompletion(context, std::move(done));
    completion->moveToThread(&m_readerThread);
    // conversationId is captured by value, because the read runs after this call has returned.
    QMetaObject::invokeMethod(m_readerQueue, [this, conversationId, completion] {
        if (m_closing) {
            delete completion;
            return;
        }
        // m_backgroundMutex is held for the whole read. reopenForWriting and replaceDamaged take
        // it first, so they wait for the read and never close the background connection during a
        // query.
        QMutexLocker readLock(&m_backgroundMutex);
        std::shared_ptr<SqliteConnection> connection;
        int readGeneration = 0;
        {
            // The connection and the generation are copied together, so a failure is reported
            // against the set that produced it.
            QMutexLocker lock(&m_connectionsMutex);
            connection = m_connections.background;
            readGeneration = m_generation;
        }
        const Result<QList<MessageStorageModel>> read =
            connection ? StoreReader::fetchMessages(*connection, conversationId) : notOpen();
        // The reference is released before unlocking, so a swap made after the unlock can close
        // the old connection at once.
        connection.reset();
        readLock.unlock();
        // The damage report only posts to the writer queue, so it runs without holding any lock.
        if (!read)
            reportDamage(read.error(), readGeneration);
        emit completion->finished(read);
        delete completion;
    }, Qt::QueuedConnection);
}

void CoreDataContainer::saveConversation(const ConversationStorageModel &conversation, QObject *context,
                                         Completion done)
{
    // Unlike the other writes, this one posts no dataChanged when it succeeds.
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
    QMetaObject::invokeMethod(m_writerQueue, [this, write = std::move(write), announce, completion] {
        // attempt reopens a writable set when a file store has no writer. An in-memory store
        // without a writer yields notOpen.
        const auto attempt = [&] {
            std::shared_ptr<SqliteConnection> connection = writer();
            if (!connection && !m_path.isEmpty())
                connection = reopenForWriting();
            return connection ? write(*connection) : std::optional(notOpen());
        };
        std::optional<AppError> failure = attempt();
        // After a replacement there is exactly one retry, on the fresh connections. A second
        // failure, of any kind, is returned as it is.
        if (failure && !m_path.isEmpty() && StoreConnections::isDamage(*failure)) {
            replaceDamaged(*failure, generation());
            failure = attempt();
        }
        // This object outlives the writer thread, and a queued call to it is dropped with it.
        if (!failure && announce == Announce::yes)
            QMetaObject::invokeMethod(this, &DataStore::dataChanged, Qt::QueuedConnection);
        // Every write ends in exactly one emit, success or failure, and then its completion is
        // deleted on this thread.
        emit completion->finished(failure);
        delete completion;
    }, Qt::QueuedConnection);
}

std::shared_ptr<SqliteConnection> CoreDataContainer::writer()
{
    QMutexLocker lock(&m_connectionsMutex);
    // A copy of the shared_ptr is returned, so the caller can go on using the connection even if
    // the set is swapped meanwhile.
    return m_connections.writer;
}

std::shared_ptr<SqliteConnection> CoreDataContainer::reopenForWriting()
{
    // Opening happens before any lock is taken, so readers are held back only for the swap itself.
    Result<StoreConnections> opened = StoreConnections::openWritable(m_path);
    if (!opened)
        return nullptr;
    // Reads move to connections that see the writes.
    QMutexLocker readLock(&m_backgroundMutex);
    // The locks are taken in the same order as in replaceDamaged and in the background read
    // (background first, then connections), so the three cannot deadlock one another.
    QMutexLocker lock(&m_connectionsMutex);
    m_connections = opened.value();
    // The generation is bumped so that damage reports about the old set are ignored.
    ++m_generation;
    return m_connections.writer;
}

int CoreDataContainer::generation()
{
    QMutexLocker lock(&m_connectionsMutex);
    return m_generation;
}

void CoreDataContainer::replaceDamaged(const AppError &damage, int generation)
{
    // Reads wait meanwhile: the readers' connections close too.
    QMutexLocker readLock(&m_backgroundMutex);
    QMutexLocker lock(&m_connectionsMutex);
    // A stale report is skipped, as is a set with no writer. For example, a read at generation 3
    // that reports damage after a replacement has made it 4 changes nothing.
    if (generation != m_generation || !m_connections.writer)
        return;
    Logger::record(damage);
    // Every connection to the damaged file closes before it moves, leaving it and its log as they are.
    m_connections = {};
    m_connections = StoreConnections::replaceDamaged(m_path, m_indexBesideLog);
    ++m_generation;
    // Both signals are posted to this object's thread instead of being emitted from the writer
    // thread. dataChanged lets views reload from the new store.
    QMetaObject::invokeMethod(this, &DataStore::recoveredFromDamage, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &DataStore::dataChanged, Qt::QueuedConnection);
}
