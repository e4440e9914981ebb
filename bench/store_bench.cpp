// Times the conversation store: fetching a long history (against plain SQLite
// reading the same rows of the same file) and the history's sections made
// from it, and appending messages one save at a time as a conversation does.
// Not a test: prints figures for people to read.

#include "Timings.h"

#include "platform/JsonLinesFile.h"
#include "services/DataStore/CoreDataContainer.h"
#include "services/DataStore/SqliteConnection.h"
#include "services/DataStore/StoreConnections.h"
#include "views/History/HistoryViewModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int conversationCount = 10000;
constexpr int fetchRuns = 20;
constexpr int messageCount = 1000;
// The store's fetch may take at most this many times the plain read.
constexpr double fetchRatioTarget = 2.0;

void printRow(const char *label, const QList<double> &ms)
{
    std::printf("  %-40s median %8.3f ms   p95 %8.3f ms\n", label, percentile(ms, 0.5), percentile(ms, 0.95));
}

// One transaction straight into the tables: seeding is not what is measured.
bool seedConversations(const QString &path)
{
    {
        const CoreDataContainer tables(false, path);
    }
    const auto connection = SqliteConnection::open(path);
    if (!connection)
        return false;
    SqliteConnection &database = *connection.value();
    const QDateTime newest = QDateTime::currentDateTime();
    return !database.transaction([&]() -> std::optional<AppError> {
        auto insert = database.prepare("INSERT INTO ConversationEntity (id, date, title, type) VALUES (?1, ?2, ?3, ?4)");
        if (!insert)
            return insert.error();
        for (int index = 0; index < conversationCount; ++index) {
            SqliteStatement &row = insert.value();
            row.bind(1, std::optional(QStringLiteral("conversation-%1").arg(index)));
            // Spread over about three years, a few a day.
            row.bind(2, std::optional(newest.addSecs(-qint64(index) * 9300).toMSecsSinceEpoch()));
            row.bind(3, std::optional(QStringLiteral("Homework question number %1").arg(index)));
            row.bind(4, std::optional<qint64>(index % 12));
            if (const auto failure = row.run())
                return failure;
            row.reset();
        }
        return std::nullopt;
    });
}

// The anchor: the store's query through SQLite's C interface alone, each row's
// columns copied into a reserved list of plain values.
struct PlainConversation
{
    std::string id;
    sqlite3_int64 date;
    std::string title;
    int type;
};

// Keeps its connection open across runs, as the store keeps its reader.
class PlainReader
{
public:
    explicit PlainReader(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(m_database);
            m_database = nullptr;
        }
    }
    ~PlainReader() { sqlite3_close(m_database); }

    // The time of one fetch, and how many rows it read.
    double fetchMilliseconds(std::size_t &rows)
    {
        QElapsedTimer timer;
        timer.start();
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_database,
                           "SELECT id, date, title, type FROM ConversationEntity ORDER BY date DESC, pk DESC", -1,
                           &statement, nullptr);
        std::vector<PlainConversation> conversations;
        conversations.reserve(conversationCount);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            conversations.push_back(PlainConversation{
                std::string(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)),
                            std::size_t(sqlite3_column_bytes(statement, 0))),
                sqlite3_column_int64(statement, 1),
                std::string(reinterpret_cast<const char *>(sqlite3_column_text(statement, 2)),
                            std::size_t(sqlite3_column_bytes(statement, 2))),
                sqlite3_column_int(statement, 3)});
        }
        sqlite3_finalize(statement);
        const double elapsed = millisecondsSince(timer);
        rows = conversations.size();
        return elapsed;
    }

private:
    sqlite3 *m_database = nullptr;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir directory;
    JsonLinesFile::setDirectory(directory.path());
    const QString path = directory.filePath(QStringLiteral("VarloAI.sqlite"));

    if (!seedConversations(path)) {
        std::fprintf(stderr, "could not seed the store\n");
        return 1;
    }
    CoreDataContainer store(false, path);
    PlainReader plain(path);

    std::printf("Fetch %d conversations, and the history made of them (%d runs, interleaved with plain SQLite)\n", conversationCount,
                fetchRuns);
    QList<double> plainMs, fetchMs, historyMs;
    qsizetype groupCount = 0;
    for (int run = 0; run < fetchRuns; ++run) {
        std::size_t plainRows = 0;
        plainMs << plain.fetchMilliseconds(plainRows);
        if (plainRows != std::size_t(conversationCount)) {
            std::fprintf(stderr, "plain fetch failed\n");
            return 1;
        }
        QElapsedTimer timer;
        timer.start();
        const auto conversations = store.fetchConversations();
        fetchMs << millisecondsSince(timer);
        if (!conversations || conversations.value().size() != conversationCount) {
            std::fprintf(stderr, "fetch failed\n");
            return 1;
        }
        // What the history tab does when it shows: the same fetch, then its dated sections.
        timer.restart();
        const HistoryViewModel history(store);
        historyMs << millisecondsSince(timer);
        groupCount = history.history().size();
    }
    printRow("plain SQLite, same rows (anchor)", plainMs);
    printRow("fetchConversations", fetchMs);
    printRow("history: fetch + sections", historyMs);
    std::printf("  (%lld sections)\n", qlonglong(groupCount));
    const double ratio = percentile(fetchMs, 0.5) / percentile(plainMs, 0.5);
    std::printf("  fetchConversations / plain SQLite: %.2fx (target <= %.1fx): %s\n", ratio, fetchRatioTarget,
                ratio <= fetchRatioTarget ? "met" : "missed");

    const QString conversationId = QStringLiteral("conversation-0");
    std::printf("\nAppend %d messages, one save at a time, each awaited\n", messageCount);
    QList<double> saveMs;
    QObject context;
    QElapsedTimer all;
    all.start();
    for (int order = 0; order < messageCount; ++order) {
        const MessageStorageModel message{QStringLiteral("message-%1").arg(order), order,
                                          order % 2 ? MessageStorageModel::Contetn::assistant(
                                                          QStringLiteral("An answer of a few sentences. ").repeated(8))
                                                    : MessageStorageModel::Contetn::user(
                                                          QStringLiteral("A question?"))};
        QEventLoop loop;
        std::optional<AppError> outcome;
        QElapsedTimer timer;
        timer.start();
        store.saveMessages({message}, conversationId, &context, [&](std::optional<AppError> failure) {
            outcome = failure;
            loop.quit();
        });
        loop.exec();
        saveMs << millisecondsSince(timer);
        if (outcome) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(outcome->description()));
            return 1;
        }
    }
    const double allMs = millisecondsSince(all);
    printRow("saveMessages (commit to completion)", saveMs);
    std::printf("  %-40s %8.1f ms total, %.0f saves/s\n", "all saves", allMs, messageCount / (allMs / 1000));

    QElapsedTimer timer;
    timer.start();
    const auto messages = store.fetchMessages(conversationId);
    std::printf("  %-40s %8.3f ms for %lld messages\n", "fetchMessages afterwards", millisecondsSince(timer),
                qlonglong(messages ? messages.value().size() : -1));

    // What each start spends, on the writer thread, before the first write can run.
    const auto checked = SqliteConnection::open(path);
    if (!checked)
        return 1;
    timer.restart();
    const std::optional<AppError> damage = StoreConnections::findDamage(*checked.value(), path);
    std::printf("  %-40s %8.3f ms (%s, %.1f MB)\n", "damage check of the file at start", millisecondsSince(timer),
                damage ? "damaged" : "sound", QFileInfo(path).size() / 1e6);
    return 0;
}
