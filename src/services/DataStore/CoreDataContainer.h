#pragma once

#include "services/DataStore/DataStore.h"
#include "services/DataStore/StoreConnections.h"

#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

// The conversation store on SQLite. Reads run on the calling (main) thread's
// connection, background reads one after another on a reader thread and its
// own connection; writes run one after another on a writer thread of their own,
// each in one transaction. A store that cannot be opened for writing is
// opened for reading only, so its history still shows; each write then tries
// to open it for writing again, and fails when it still cannot. A store that
// cannot be opened at all is still usable: its reads and writes fail. The
// first failure to open is recorded.
// A file store is checked on the writer thread once it has opened. Damage
// found then, or reported by any later statement, is recorded; the file and
// its log are kept aside as they are, and a fresh store takes every row that
// still reads off them. A write that met the damage runs once more on the
// fresh store.
class CoreDataContainer : public DataStore
{
    Q_OBJECT
public:
    // `inMemory` keeps nothing beyond this object. Otherwise the database
    // lives at `databasePath`, or in the app's data folder when it is empty.
    explicit CoreDataContainer(bool inMemory, const QString &databasePath = QString(),
                               QObject *parent = nullptr);
    // Finishes every write already asked for, and the background read under
    // way; reads not started yet are dropped.
    ~CoreDataContainer() override;

    // "VarloAI.sqlite" in the app's data location.
    static QString defaultDatabasePath();

    Result<QList<ConversationStorageModel>> fetchConversations() override;
    Result<QList<MessageStorageModel>> fetchMessages(const QString &conversationId) override;
    void fetchMessagesInBackground(const QString &conversationId, QObject *context, MessagesRead done) override;

    void saveConversation(const ConversationStorageModel &conversation, QObject *context,
                          Completion done) override;
    void updateConversation(const QString &id, const QString &title, PromptType type, QObject *context,
                            Completion done) override;
    void saveMessages(const QList<MessageStorageModel> &messages, const QString &conversationId,
                      QObject *context, Completion done) override;
    void deleteConversation(const QString &id, QObject *context, Completion done) override;

private:
    enum class Announce { no, yes };
    using Write = std::function<std::optional<AppError>(SqliteConnection &)>;

    // Queues `write` on the writer thread; after it ends, announces a commit
    // when asked to and hands the outcome to `done` on `context`'s thread.
    void enqueue(Write write, Announce announce, QObject *context, Completion done);
    // Reads through the main thread's connection.
    template <typename Value>
    Result<Value> read(const std::function<Result<Value>(SqliteConnection &)> &read);
    // Has the writer thread replace the store, when `failure` is damage.
    void reportDamage(const AppError &failure, int generation);
    // Writer thread: the writer's connection as it is now, null when not open.
    std::shared_ptr<SqliteConnection> writer();
    // Writer thread: the file store opened for writing in place of a store
    // open for reading only, or not at all; null when it still cannot be.
    std::shared_ptr<SqliteConnection> reopenForWriting();
    // Writer thread: replaces the damaged store, unless it was replaced since
    // `generation`, and tells the main thread.
    void replaceDamaged(const AppError &damage, int generation);
    int generation();

    const QString m_path; // empty in memory
    // The log's index as a crash left it, until the store has been checked:
    // kept aside with a store found damaged.
    std::optional<QByteArray> m_indexBesideLog;
    // Held by the reader thread through each read, so the connections are
    // only replaced once it holds none. Taken before m_connectionsMutex.
    QMutex m_backgroundMutex;
    // Guards the connections and their generation: both change when a damaged store is replaced.
    QMutex m_connectionsMutex;
    StoreConnections m_connections;
    int m_generation = 0;
    QThread m_writerThread;
    QObject *m_writerQueue;
    QThread m_readerThread;
    QObject *m_readerQueue;
    std::atomic_bool m_closing = false;
};
