/*
 * Tests CoreDataContainer, a SQLite-backed DataStore of conversations and their messages, both in
 * memory and on disk. Writes run asynchronously and answer through a completion bound to a context
 * object. awaitWrite and awaitBackgroundRead wait for them, while fetchConversations and
 * fetchMessages read on the calling thread. Helpers store chats whose rows sit on known pages,
 * then StoreDamage checkpoints the log into the file and overwrites chosen pages or bytes or cuts
 * the end, so the salvage tests know which rows must come back. Each test gets a fresh temporary
 * folder and a fresh HostedServiceRecords, whose SQLite-domain reports count how often damage was
 * recorded.
 */
#include "services/DataStore/CoreDataContainer.h"
#include "services/DataStore/CoreDataError.h"
#include "services/DataStore/SqliteConnection.h"
#include "support/AwaitRead.h"
#include "support/AwaitWrite.h"
#include "support/HostedServiceRecords.h"
#include "support/StoreDamage.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QtEndian>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace tst_CoreDataContainer {

using Contetn = MessageStorageModel::Contetn;
using StoredType = ConversationStorageModel::PromptType;

// Which store a table row runs against: one kept in memory, or one in the file at databasePath().
enum class StoreKind { inMemory, onDisk };

// What keeps a store from being written while what it holds still reads.
enum class Unwritable { readOnlyFolder, fileSizeLimit, folderInPlaceOfTheLog };

// Which pages of a tree: its root, its leaves, or the overflow pages of its long rows.
enum class Part { root, leaf, overflow };

// How a conversation's messages are read: on the calling thread, or on the store's reader thread.
enum class Reading { here, inBackground };

// What a write does to a conversation while it is read in the background.
enum class Change { deleted, appended };

// The writes of the change-announcement test. Stored and Unknown say whether the target
// conversation exists, and the message saves give either one message or none.
enum class Write {
    saveConversation,
    updateStored,
    updateUnknown,
    deleteStored,
    deleteUnknown,
    saveMessagesStored,
    saveNoMessagesStored,
    saveMessagesUnknown,
    saveNoMessagesUnknown,
};

// Noon unless an hour is given, on the given day of one fixed month. Distinct days give the
// conversations a known newest-first order.
QDateTime day(int dayOfMonth, int hour = 12)
{
    return QDateTime(QDate(2024, 5, dayOfMonth), QTime(hour, 0));
}

ConversationStorageModel conversation(const QString &id, const QDateTime &date, const QString &title = "Fractions",
                                      StoredType type = StoredType::maths)
{
    return ConversationStorageModel{id, date, title, type};
}

// One message of each content kind, with orders 0 to 4 in id order. readsBackWhatWasWritten
// compares the list whole, so the image, both error notices and the assistant text must all
// round-trip.
QList<MessageStorageModel> everyKindOfMessage()
{
    QImage photo(5, 3, QImage::Format_RGB32);
    photo.fill(QColor(20, 120, 200));
    return {
        {"m0", 0, Contetn::user("What is 2+2?")},
        {"m1", 1, Contetn::assistant("It is 4.")},
        {"m2", 2, Contetn::image(photo)},
        {"m3", 3, Contetn::error(ErrorNotification::offline)},
        {"m4", 4, Contetn::error(ErrorNotification::other)},
    };
}

QStringList ids(const QList<ConversationStorageModel> &conversations)
{
    QStringList ids;
    for (const ConversationStorageModel &conversation : conversations)
        ids << conversation.id;
    return ids;
}

// The store's conversations, once a read of them works.
QList<ConversationStorageModel> conversationsRead(DataStore &store)
{
    // A failed read gives an empty list, so a QTRY on the ids can keep polling while a salvage is
    // still under way.
    const Result<QList<ConversationStorageModel>> read = store.fetchConversations();
    return read ? read.value() : QList<ConversationStorageModel>();
}

QStringList ids(const QList<MessageStorageModel> &messages)
{
    QStringList ids;
    for (const MessageStorageModel &message : messages)
        ids << message.id;
    return ids;
}

// Runs SQL straight against a database file, beside the store's own connections.
void execute(const QString &path, const char *sql)
{
    // A connection apart from the store's, so rows and triggers planted through it bypass whatever
    // the store checks as it writes.
    const auto connection = SqliteConnection::open(path);
    QVERIFY(connection);
    const std::optional<AppError> failure = connection.value()->execute(sql);
    // QVERIFY here returns from this helper only, not from the test that called it.
    QVERIFY2(!failure, failure ? qPrintable(failure->description()) : "");
}

QString integrityCheck(const QString &path)
{
    // Gives SQLite's answer, which is ok for a sound file, or the error's description, so a
    // failure shows in the comparison.
    const auto connection = SqliteConnection::open(path);
    if (!connection)
        return connection.error().description();
    const Result<QString> answer = connection.value()->queryText("PRAGMA integrity_check");
    return answer ? answer.value() : answer.error().description();
}

// Long enough that each message fills a page of its own.
QString pageFillingText(const QString &id)
{
    return id + QString(3000, QLatin1Char('.'));
}

// Forty messages of 60 KB each: a read of them takes a while.
QList<MessageStorageModel> manyLongMessages()
{
    QList<MessageStorageModel> rows;
    // Each row's text is the page-filling text repeated 20 times.
    for (int order = 0; order < 40; ++order) {
        const QString id = QString("m%1").arg(order);
        rows << MessageStorageModel{id, order, Contetn::assistant(pageFillingText(id).repeated(20))};
    }
    return rows;
}

// A missing or unreadable file reads as empty bytes.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace tst_CoreDataContainer

// Q_DECLARE_METATYPE must stand outside any namespace, so the namespace is closed and reopened
// around these declarations.
Q_DECLARE_METATYPE(tst_CoreDataContainer::StoreKind)
Q_DECLARE_METATYPE(tst_CoreDataContainer::Write)
Q_DECLARE_METATYPE(tst_CoreDataContainer::Part)
Q_DECLARE_METATYPE(tst_CoreDataContainer::Unwritable)
Q_DECLARE_METATYPE(tst_CoreDataContainer::Reading)
Q_DECLARE_METATYPE(tst_CoreDataContainer::Change)

namespace tst_CoreDataContainer {

class TestCoreDataContainer : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_directory;
    // Made fresh in init and dropped in cleanup, so each test counts only its own reports.
    std::unique_ptr<HostedServiceRecords> m_records;

    // The on-disk file every test uses. Moved-aside copies appear beside it in the same folder.
    QString databasePath() const { return m_directory->filePath("VarloAI.sqlite"); }

    std::unique_ptr<CoreDataContainer> makeStore(StoreKind kind) const
    {
        // The boolean picks the in-memory store; the path is passed either way.
        return std::make_unique<CoreDataContainer>(kind == StoreKind::inMemory, databasePath());
    }

    // Adds one row per store kind, labelled memory or disk, followed by the name when one is
    // given. columns then appends the row's remaining values after the kind.
    static void addRowForEachKind(const char *name, const std::function<void(QTestData &)> &columns)
    {
        for (const auto &[kind, label] : {std::pair(StoreKind::inMemory, "memory"), std::pair(StoreKind::onDisk, "disk")}) {
            // An empty name gives rows named by the kind alone.
            QTestData &row = *name ? QTest::addRow("%s: %s", label, name) : QTest::newRow(label);
            row << kind;
            columns(row);
        }
    }

    static void addKindColumn()
    {
        QTest::addColumn<StoreKind>("kind");
        // No further columns: the kind is the table's only value.
        addRowForEachKind("", [](QTestData &) {});
    }

    // Three chats of three messages each, every row on a page of its own and
    // one message long enough to run onto overflow pages; closed and its log
    // moved into the file.
    void storeThreeChats(const QStringList &deleted = {})
    {
        // Always on disk, since the pages are damaged in the file afterwards.
        const auto store = makeStore(StoreKind::onDisk);
        for (int n = 1; n <= 3; ++n) {
            const QString id = QString("c%1").arg(n);
            QCOMPARE(awaitWrite([&](QObject *c, auto done) {
                         store->saveConversation(conversation(id, day(n), pageFillingText(id)), c, done);
                     }),
                     std::nullopt);
            QList<MessageStorageModel> rows;
            for (int order = 0; order < 3; ++order) {
                const QString messageId = QString("%1-m%2").arg(id).arg(order);
                // storedText gives c1-m1 a text long enough for overflow pages; each of the others
                // fills one page.
                rows << MessageStorageModel{messageId, order, Contetn::assistant(storedText(messageId))};
            }
            QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveMessages(rows, id, c, done); }), std::nullopt);
        }
        // Deletions come after every save, so the deleted chats' pages are freed.
        for (const QString &id : deleted)
            QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->deleteConversation(id, c, done); }), std::nullopt);
        // A failed checkpoint only returns from this helper, so callers check currentTestFailed
        // before going on.
        QVERIFY(StoreDamage::checkpoint(databasePath()));
    }

    // Stores "c1" with three messages, each on a page of its own, through the
    // open `store`; then breaks the second message's page in the file.
    void breakASoundStore(DataStore &store)
    {
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store.saveConversation(conversation("c1", day(1)), c, done); }),
                 std::nullopt);
        QList<MessageStorageModel> rows;
        for (int order = 0; order < 3; ++order) {
            const QString id = QString("m%1").arg(order);
            rows << MessageStorageModel{id, order, Contetn::assistant(pageFillingText(id))};
        }
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store.saveMessages(rows, "c1", c, done); }), std::nullopt);
        QVERIFY(StoreDamage::checkpoint(databasePath()));
        // Overwrites the second of the message table's leaf pages. With one message per page in
        // insert order, that is m1's page, which is why later reads give m0 and m2.
        QVERIFY(StoreDamage::overwritePages(databasePath(), {StoreDamage::leavesOf(databasePath(), "MessageEntity").at(1)}));
    }

    // Two chats, "c1" with two messages and "c2" with one, in a store at `path` that is then closed.
    void storeTwoChats(const QString &path)
    {
        // On disk at path; the store closes when this function returns.
        CoreDataContainer store(false, path);
        for (const auto &[id, count] : {std::pair("c1", 2), std::pair("c2", 1)}) {
            QCOMPARE(awaitWrite([&](QObject *c, auto done) {
                         // c1 is of day 1 and c2 of day 2, so c2 reads first.
                         store.saveConversation(conversation(id, day(count == 2 ? 1 : 2)), c, done);
                     }),
                     std::nullopt);
            QList<MessageStorageModel> rows;
            for (int order = 0; order < count; ++order)
                rows << MessageStorageModel{QString("%1-m%2").arg(id).arg(order), order, Contetn::user("Hello")};
            QCOMPARE(awaitWrite([&](QObject *c, auto done) { store.saveMessages(rows, id, c, done); }), std::nullopt);
        }
    }

    static QString storedText(const QString &messageId)
    {
        // Only c1-m1 runs past 10000 characters onto overflow pages; every other message fills one
        // page.
        return messageId == "c1-m1" ? messageId + QString(10000, QLatin1Char('~')) : pageFillingText(messageId);
    }

    // Opens the damaged store at databasePath() and checks that it was kept
    // aside as it was and replaced by a sound store holding exactly these rows.
    void expectSalvaged(const QStringList &conversations, const QStringList &messages)
    {
        // Read before the store opens, to compare with the copy kept aside.
        const QByteArray damaged = contents(databasePath());
        const auto store = makeStore(StoreKind::onDisk);
        QSignalSpy recovered(store.get(), &DataStore::recoveredFromDamage);
        QSignalSpy changes(store.get(), &DataStore::dataChanged);
        const auto movedAside = [this] {
            return QDir(m_directory->path()).entryList({"VarloAI.corrupt-*.sqlite"}, QDir::Files);
        };
        // Allows up to ten seconds for the salvage to move the damaged file aside.
        QTRY_COMPARE_WITH_TIMEOUT(movedAside().size(), 1, 10000);
        // The screens hear of it, and read again.
        QTRY_COMPARE(recovered.count(), 1);
        QTRY_COMPARE(changes.count(), 1);

        // The damaged file is kept as it was, and the damage recorded once.
        QCOMPARE(contents(m_directory->filePath(movedAside().first())), damaged);
        // One SQLite report for the whole salvage, not one per damaged page.
        QCOMPARE(sqliteReports().size(), 1);
        // The replacement file must pass SQLite's own integrity check.
        QCOMPARE(integrityCheck(databasePath()), QString("ok"));

        QCOMPARE(ids(store->fetchConversations().value()), conversations);
        QStringList carried;
        // Reads c1 to c3 in turn, so the list of carried messages follows chat order. A deleted
        // chat reads as empty.
        for (const char *id : {"c1", "c2", "c3"}) {
            const auto read = store->fetchMessages(id);
            QVERIFY(read);
            for (const MessageStorageModel &message : read.value()) {
                carried << message.id;
                // Each surviving text must be whole, the one with overflow pages included.
                QCOMPARE(message.contetn, Contetn::assistant(storedText(message.id)));
            }
        }
        QCOMPARE(carried, messages);

        // The fresh store takes new conversations, and keeps them across a restart.
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveConversation(conversation("new", day(20)), c, done); }),
                 std::nullopt);
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveMessages({{"n0", 0, Contetn::user("after")}}, "new", c, done); }),
                 std::nullopt);
        const auto reopened = makeStore(StoreKind::onDisk);
        QSignalSpy reopenedRecovered(reopened.get(), &DataStore::recoveredFromDamage);
        // The new chat, of a later day, comes first, and the salvaged ones follow unchanged after
        // the reopen.
        QCOMPARE(ids(reopened->fetchConversations().value()), QStringList{"new"} + conversations);
        QCOMPARE(ids(reopened->fetchMessages("new").value()), QStringList{"n0"});
        // 300 ms with no recovery signal shows that reopening the sound store does not salvage
        // again.
        QVERIFY(!reopenedRecovered.wait(300));
        QCOMPARE(movedAside().size(), 1);
        QCOMPARE(sqliteReports().size(), 1);
    }

    QList<QJsonObject> sqliteReports() const
    {
        QList<QJsonObject> reports;
        // Keeps only records in the SQLite domain, leaving out reports made while converting rows.
        for (const QJsonObject &report : m_records->crashReporter())
            if (report.value("domain").toString() == "SQLite")
                reports << report;
        return reports;
    }

private slots:
    // Test mode points QStandardPaths at locations apart from the user's own, so
    // defaultDatabasePath touches no real data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // A new folder for each test, so one test's moved-aside files never count in another.
        m_directory = std::make_unique<QTemporaryDir>();
        m_records = std::make_unique<HostedServiceRecords>();
    }

    void cleanup()
    {
        m_records.reset();
        m_directory.reset();
    }

    void defaultFileLivesInTheAppDataFolder()
    {
        const QFileInfo file(CoreDataContainer::defaultDatabasePath());
        QCOMPARE(file.fileName(), QString("VarloAI.sqlite"));
        // The file lives directly in the writable app-data location.
        QCOMPARE(file.absolutePath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    }

    void newStoreIsEmpty_data() { addKindColumn(); }
    void newStoreIsEmpty()
    {
        QFETCH(StoreKind, kind);
        const auto store = makeStore(kind);

        // Reads of an empty store succeed with empty lists. An unknown conversation's messages are
        // an empty success too, not an error.
        const auto conversations = store->fetchConversations();
        QVERIFY(conversations);
        QVERIFY(conversations.value().isEmpty());
        const auto messages = store->fetchMessages("anything");
        QVERIFY(messages);
        QVERIFY(messages.value().isEmpty());
        // An empty store reports nothing.
        QVERIFY(m_records->crashReporter().isEmpty());
    }

    void announcesChangesAfterTheWritesThatMakeThem_data()
    {
        QTest::addColumn<StoreKind>("kind");
        QTest::addColumn<Write>("write");
        QTest::addColumn<bool>("notFound");
        QTest::addColumn<int>("events");

        // Every row exists for both store kinds. events is the number of dataChanged signals the
        // write must send.
        const auto add = [](const char *name, Write write, bool notFound, int events) {
            addRowForEachKind(name, [=](QTestData &row) { row << write << notFound << events; });
        };
        // Saving a new conversation sends no change, while an update or delete sends one even for
        // an unknown id. Saving messages to an unknown conversation fails as not found and sends
        // nothing.
        add("save conversation", Write::saveConversation, false, 0);
        add("update stored", Write::updateStored, false, 1);
        add("update unknown", Write::updateUnknown, false, 1);
        add("delete stored", Write::deleteStored, false, 1);
        add("delete unknown", Write::deleteUnknown, false, 1);
        add("save messages", Write::saveMessagesStored, false, 1);
        add("save empty message list", Write::saveNoMessagesStored, false, 1);
        add("save messages to unknown", Write::saveMessagesUnknown, true, 0);
        add("save empty list to unknown", Write::saveNoMessagesUnknown, true, 0);
    }

    void announcesChangesAfterTheWritesThatMakeThem()
    {
        QFETCH(StoreKind, kind);
        QFETCH(Write, write);
        QFETCH(bool, notFound);
        QFETCH(int, events);

        const auto store = makeStore(kind);
        QCOMPARE(awaitWrite([&](QObject *context, auto done) {
                     store->saveConversation(conversation("stored", day(1)), context, done);
                 }),
                 std::nullopt);
        // The spy starts after the first save, so only the write under test is counted.
        QSignalSpy changes(store.get(), &DataStore::dataChanged);

        const std::optional<AppError> outcome = awaitWrite([&](QObject *context, DataStore::Completion done) {
            const QList<MessageStorageModel> messages{{"m0", 0, Contetn::user("Hello")}};
            switch (write) {
            case Write::saveConversation:
                return store->saveConversation(conversation("new", day(2)), context, done);
            case Write::updateStored:
                return store->updateConversation("stored", "Retitled", PromptType::physics, context, done);
            case Write::updateUnknown:
                return store->updateConversation("unknown", "Retitled", PromptType::physics, context, done);
            case Write::deleteStored: return store->deleteConversation("stored", context, done);
            case Write::deleteUnknown: return store->deleteConversation("unknown", context, done);
            case Write::saveMessagesStored: return store->saveMessages(messages, "stored", context, done);
            case Write::saveNoMessagesStored: return store->saveMessages({}, "stored", context, done);
            case Write::saveMessagesUnknown: return store->saveMessages(messages, "unknown", context, done);
            case Write::saveNoMessagesUnknown: return store->saveMessages({}, "unknown", context, done);
            }
        });

        // Only the message saves to an unknown conversation may fail.
        QCOMPARE(outcome.has_value(), notFound);
        if (notFound)
            QVERIFY(CoreDataError::is(*outcome, CoreDataError::notFound));
        // The event is queued before the completion, so it has arrived by now if it ever will.
        QCOMPARE(changes.count(), events);
        // A further 50 ms shows that no late event follows.
        QTest::qWait(50);
        QCOMPARE(changes.count(), events);
        // No write, not even a failing one, leaves messages under the unknown id.
        QVERIFY(store->fetchMessages("unknown").value().isEmpty());
    }

    void readsBackWhatWasWritten_data() { addKindColumn(); }
    void readsBackWhatWasWritten()
    {
        QFETCH(StoreKind, kind);
        const auto store = makeStore(kind);
        // Quotes and SQL in a title are just text.
        const ConversationStorageModel stored =
            conversation("c1", day(3), "It's \"x\"'); DROP TABLE ConversationEntity; --", StoredType::scan);

        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveConversation(stored, c, done); }), std::nullopt);
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveMessages(everyKindOfMessage(), "c1", c, done); }),
                 std::nullopt);

        QCOMPARE(store->fetchConversations().value(), QList{stored});
        // An assistant's text comes back as text, not as the offline notice.
        QCOMPARE(store->fetchMessages("c1").value(), everyKindOfMessage());
        // A background read must give the same rows as the read on this thread.
        QCOMPARE(awaitBackgroundRead(*store, "c1").value(), everyKindOfMessage());

        QCOMPARE(awaitWrite([&](QObject *c, auto done) {
                     store->updateConversation("c1", "Photosynthesis", PromptType::biology, c, done);
                 }),
                 std::nullopt);
        const ConversationStorageModel updated = store->fetchConversations().value().first();
        QCOMPARE(updated.title, QString("Photosynthesis"));
        QCOMPARE(updated.type, StoredType(StoredType::biology));
        // Updating the title and kind keeps the original date.
        QCOMPARE(updated.date, stored.date);

        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->deleteConversation("c1", c, done); }), std::nullopt);
        QVERIFY(store->fetchConversations().value().isEmpty());
        QVERIFY(store->fetchMessages("c1").value().isEmpty());
        // After the delete, a background read finds nothing either.
        QVERIFY(awaitBackgroundRead(*store, "c1").value().isEmpty());
        QVERIFY(m_records->crashReporter().isEmpty());
    }

    void deletingAConversationDeletesItsMessages()
    {
        auto store = makeStore(StoreKind::onDisk);
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveConversation(conversation("c1", day(1)), c, done); }),
                 std::nullopt);
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveMessages(everyKindOfMessage(), "c1", c, done); }),
                 std::nullopt);
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->deleteConversation("c1", c, done); }), std::nullopt);
        // Closes the store before a second connection opens, so the count sees the committed file.
        store.reset();

        const auto connection = SqliteConnection::open(databasePath());
        // Counting the raw table shows the messages were removed along with their conversation,
        // not merely hidden from reads.
        QCOMPARE(connection.value()->queryText("SELECT CAST(count(*) AS TEXT) FROM MessageEntity").value(), QString("0"));
    }

    void readsComeInTheirOrderWhateverTheInsertOrder_data() { addKindColumn(); }
    void readsComeInTheirOrderWhateverTheInsertOrder()
    {
        QFETCH(StoreKind, kind);
        const auto store = makeStore(kind);
        // Saved out of date order. The two on day 1 differ only by hour, 8 against 9.
        for (const auto &[id, date] : {std::pair("middle", day(10)), std::pair("oldest", day(1, 8)),
                                       std::pair("newest", day(20)), std::pair("same day later", day(1, 9))}) {
            QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveConversation(conversation(id, date), c, done); }),
                     std::nullopt);
        }
        // Each save lists its messages out of order, and the later save also holds smaller orders.
        const QList<MessageStorageModel> laterSave{{"m3", 3, Contetn::user("c")}, {"m1", 1, Contetn::user("a")}};
        const QList<MessageStorageModel> earlierSave{{"m2", 2, Contetn::assistant("b")}, {"m0", 0, Contetn::user("z")}};
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveMessages(laterSave, "middle", c, done); }),
                 std::nullopt);
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveMessages(earlierSave, "middle", c, done); }),
                 std::nullopt);

        // Conversations read newest first by date and hour, and messages by their order field
        // across both saves.
        QCOMPARE(ids(store->fetchConversations().value()),
                 QStringList({"newest", "middle", "same day later", "oldest"}));
        QCOMPARE(ids(store->fetchMessages("middle").value()), QStringList({"m0", "m1", "m2", "m3"}));
    }

    void savingAStoredIdentifierAgainStoresNothingNew_data() { addKindColumn(); }
    void savingAStoredIdentifierAgainStoresNothingNew()
    {
        QFETCH(StoreKind, kind);
        const auto store = makeStore(kind);
        QCOMPARE(awaitWrite([&](QObject *c, auto done) {
                     store->saveConversation(conversation("c1", day(1), "First"), c, done);
                 }),
                 std::nullopt);
        // A second save of c1, with another date and title, is accepted without error.
        QCOMPARE(awaitWrite([&](QObject *c, auto done) {
                     store->saveConversation(conversation("c1", day(2), "Second"), c, done);
                 }),
                 std::nullopt);

        const QList<ConversationStorageModel> conversations = store->fetchConversations().value();
        QCOMPARE(conversations.size(), 1);
        // The first save's title is kept, so a repeated save does not overwrite.
        QCOMPARE(conversations.first().title, QString("First"));
    }

    void rowsTheRecordsCannotReadAreLeftOut_data()
    {
        QTest::addColumn<QByteArray>("plantedRow");
        // Each row is planted straight into the file through execute, beside two good
        // conversations.
        const QByteArray insert = "INSERT INTO ConversationEntity (id, date, title, type) VALUES ";
        QTest::newRow("type 12") << insert + "('bad', 0, 'Bad', 12)";
        QTest::newRow("type -1") << insert + "('bad', 0, 'Bad', -1)";
        // Would wrap to 5 (maths) if read as 16 bits.
        QTest::newRow("type wider than 16 bits") << insert + "('bad', 0, 'Bad', 65541)";
        QTest::newRow("type as text") << insert + "('bad', 0, 'Bad', 'maths')";
        QTest::newRow("no type") << insert + "('bad', 0, 'Bad', NULL)";
        QTest::newRow("no id") << insert + "(NULL, 0, 'Bad', 5)";
        QTest::newRow("no date") << insert + "('bad', NULL, 'Bad', 5)";
        QTest::newRow("no title") << insert + "('bad', 0, NULL, 5)";
    }

    void rowsTheRecordsCannotReadAreLeftOut()
    {
        QFETCH(QByteArray, plantedRow);
        auto store = makeStore(StoreKind::onDisk);
        for (const auto &[id, date] : {std::pair("older", day(1)), std::pair("newer", day(2))}) {
            QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveConversation(conversation(id, date), c, done); }),
                     std::nullopt);
        }
        // Planted after the store opened, through a connection of its own.
        execute(databasePath(), plantedRow.constData());

        // The bad row is left out while the good ones still read newest first.
        QCOMPARE(ids(store->fetchConversations().value()), QStringList({"newer", "older"}));
        const QList<QJsonObject> reports = m_records->crashReporter();
        // One report, from the model's conversion of the single bad row. No SQLite report is made,
        // since the file itself is sound.
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first().value("userInfo").toObject().value("File").toString(),
                 QString("ConversationStorageModel.cpp"));
    }

    void messagesTheRecordsCannotReadAreLeftOut()
    {
        auto store = makeStore(StoreKind::onDisk);
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveConversation(conversation("c1", day(1)), c, done); }),
                 std::nullopt);
        QCOMPARE(awaitWrite([&](QObject *c, auto done) {
                     store->saveMessages({{"m0", 0, Contetn::user("a")}, {"m2", 2, Contetn::assistant("c")}}, "c1", c,
                                         done);
                 }),
                 std::nullopt);
        // No identifier, and an assistant row with neither text nor notice.
        execute(databasePath(), R"sql(
            INSERT INTO MessageEntity (conversation, id, "order", sender, text) SELECT pk, NULL, 1, 0, 'b'
                FROM ConversationEntity WHERE id = 'c1';
            INSERT INTO MessageEntity (conversation, id, "order", sender) SELECT pk, 'm3', 3, 1
                FROM ConversationEntity WHERE id = 'c1';
        )sql");

        // The two planted rows are left out; m0 and m2 still read, in order.
        QCOMPARE(ids(store->fetchMessages("c1").value()), QStringList({"m0", "m2"}));
        // One report for each row left out.
        QCOMPARE(m_records->crashReporter().size(), 2);
    }

    void aFailedWriteKeepsNothingAndAnnouncesNothing()
    {
        const auto store = makeStore(StoreKind::onDisk);
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveConversation(conversation("c1", day(1)), c, done); }),
                 std::nullopt);
        // A trigger planted in the file aborts any insert of a message whose id is poison.
        execute(databasePath(), R"sql(
            CREATE TRIGGER poison BEFORE INSERT ON MessageEntity WHEN NEW.id = 'poison'
            BEGIN SELECT RAISE(ABORT, 'poisoned message'); END;
        )sql");
        QSignalSpy changes(store.get(), &DataStore::dataChanged);

        const std::optional<AppError> outcome = awaitWrite([&](QObject *c, auto done) {
            // m0 comes first in the same save, so its absence afterwards shows the save is undone
            // whole.
            store->saveMessages({{"m0", 0, Contetn::user("kept?")}, {"poison", 1, Contetn::user("x")}}, "c1", c, done);
        });

        QVERIFY(outcome);
        // The trigger's own message reaches the completion's error.
        QVERIFY2(outcome->description().contains("poisoned message"), qPrintable(outcome->description()));
        QVERIFY(store->fetchMessages("c1").value().isEmpty());
        QTest::qWait(50);
        // A failed write sends no change, even after 50 ms.
        QCOMPARE(changes.count(), 0);
    }

    void completionIsDroppedWithItsContext()
    {
        const auto store = makeStore(StoreKind::onDisk);
        QSignalSpy changes(store.get(), &DataStore::dataChanged);
        auto context = std::make_unique<QObject>();
        bool completed = false;
        // Both completions are bound to a context destroyed right after the calls, before either
        // can run.
        store->saveConversation(conversation("c1", day(1)), context.get(), [&](auto) { completed = true; });
        store->saveMessages({{"m0", 0, Contetn::user("a")}}, "c1", context.get(), [&](auto) { completed = true; });
        context.reset();

        // The writes themselves still finish.
        QTRY_COMPARE(changes.count(), 1);
        // Only the message save announces a change, since saving a new conversation sends none.
        // One event therefore means both writes have run; the 50 ms wait is for any completion
        // that might still arrive.
        QTest::qWait(50);
        QVERIFY(!completed);
        // Both writes committed, so the message is stored.
        QCOMPARE(store->fetchMessages("c1").value().size(), 1);
    }

    // A background read sees the conversation as one write left it, never
    // half of another write that commits meanwhile.
    void aBackgroundReadSeesAChatWholeOrNotAtAll_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("deleted while read") << Change::deleted;
        QTest::newRow("rows appended while read") << Change::appended;
    }

    void aBackgroundReadSeesAChatWholeOrNotAtAll()
    {
        QFETCH(Change, change);
        const auto store = makeStore(StoreKind::onDisk);
        // Forty long messages make the background read slow enough to overlap the write.
        const QList<MessageStorageModel> rows = manyLongMessages();
        const QList<MessageStorageModel> appended{{"late0", 40, Contetn::user("later")}, {"late1", 41, Contetn::user("and later")}};
        // Ten rounds, each on a new conversation, give the write several chances to land mid-read.
        for (int round = 0; round < 10; ++round) {
            const QString id = QString("c%1").arg(round);
            QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveConversation(conversation(id, day(1)), c, done); }),
                     std::nullopt);
            QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveMessages(rows, id, c, done); }), std::nullopt);

            QObject context;
            std::optional<Result<QList<MessageStorageModel>>> read;
            // The read starts first, and the write below is queued while it may still be running.
            store->fetchMessagesInBackground(id, &context, [&read](auto outcome) { read = std::move(outcome); });
            const std::optional<AppError> written =
                awaitWrite([&](QObject *c, auto done) {
                    if (change == Change::deleted)
                        store->deleteConversation(id, c, done);
                    else
                        store->saveMessages(appended, id, c, done);
                });
            QCOMPARE(written, std::nullopt);
            // Allows up to 30 seconds for the read's outcome.
            QTRY_VERIFY_WITH_TIMEOUT(read.has_value(), 30000);
            QVERIFY(read->hasValue());
            const QList<MessageStorageModel> after = change == Change::deleted ? QList<MessageStorageModel>()
                                                                               : rows + appended;
            // The read must give either the rows before the write or the rows after it, never a
            // mix.
            QVERIFY2(read->value() == rows || read->value() == after,
                     qPrintable(QString("%1 rows read").arg(read->value().size())));
        }
        // No overlap may be mistaken for damage.
        QVERIFY(sqliteReports().isEmpty());
    }

    // Quitting waits for the read under way at most; an outcome reaches only
    // a context that is still there.
    void backgroundReadsEndWithTheStoreOrTheirContext()
    {
        auto store = makeStore(StoreKind::onDisk);
        const QList<MessageStorageModel> rows = manyLongMessages();
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveConversation(conversation("c1", day(1)), c, done); }),
                 std::nullopt);
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveMessages(rows, "c1", c, done); }), std::nullopt);

        bool reachedAGoneContext = false;
        {
            QObject gone;
            // The context dies at the end of this block, before the store can finish this read.
            store->fetchMessagesInBackground("c1", &gone, [&](auto) { reachedAGoneContext = true; });
        }
        QObject context;
        QList<Result<QList<MessageStorageModel>>> outcomes;
        // Twenty reads are queued on a context that stays alive.
        for (int read = 0; read < 20; ++read)
            store->fetchMessagesInBackground("c1", &context, [&](auto outcome) { outcomes << outcome; });
        // Destroyed at once: reads not yet started may never arrive, so outcomes can hold fewer
        // than twenty. Every one that does arrive must be whole.
        store.reset();

        // 200 ms for any stray delivery to show itself.
        QTest::qWait(200);
        QVERIFY(!reachedAGoneContext);
        for (const auto &outcome : std::as_const(outcomes))
            QCOMPARE(outcome.value(), rows);
    }

    void closingTheStoreFinishesItsWrites()
    {
        auto store = makeStore(StoreKind::onDisk);
        QObject context;
        // Empty completions: the writes are fired and never awaited.
        store->saveConversation(conversation("c1", day(1)), &context, {});
        for (int order = 0; order < 20; ++order)
            store->saveMessages({{QString("m%1").arg(order), order, Contetn::user("a")}}, "c1", &context, {});
        // Destroying the store straight after queueing must still finish all 21 writes.
        store.reset();

        store = makeStore(StoreKind::onDisk);
        // A fresh store on the same file must read all twenty messages.
        QCOMPARE(store->fetchMessages("c1").value().size(), 20);
    }

    void inMemoryStoresKeepNothingAcrossContainers()
    {
        auto first = makeStore(StoreKind::inMemory);
        // Given the same path as the first store, yet shares none of its rows.
        const auto second = makeStore(StoreKind::inMemory);
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { first->saveConversation(conversation("c1", day(1)), c, done); }),
                 std::nullopt);
        QCOMPARE(first->fetchConversations().value().size(), 1);
        QVERIFY(second->fetchConversations().value().isEmpty());

        first.reset();
        QVERIFY(makeStore(StoreKind::inMemory)->fetchConversations().value().isEmpty());
        // No in-memory store creates the file on disk.
        QVERIFY(!QFile::exists(databasePath()));
    }

    void unreadableFileIsMovedAsideAndAFreshStoreStarted_data()
    {
        QTest::addColumn<QByteArray>("contents");
        // 200 lines of plain text in place of the database.
        QTest::newRow("text") << QByteArray("These are my notes, not a database.\n").repeated(200);
        // The 16-byte SQLite header string followed by 8192 bytes of one repeated value, so only
        // the pages are wrong.
        QByteArray header("SQLite format 3");
        header.append('\0');
        QTest::newRow("database header, garbage pages") << header + QByteArray(8192, '\x5a');
    }

    void unreadableFileIsMovedAsideAndAFreshStoreStarted()
    {
        QFETCH(QByteArray, contents);
        QFile file(databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();

        // The damage must be dealt with before the constructor returns, since the checks below do
        // not wait.
        const auto store = makeStore(StoreKind::onDisk);

        const QStringList movedAside =
            QDir(m_directory->path()).entryList({"VarloAI.corrupt-*.sqlite"}, QDir::Files);
        // Exactly one copy is kept, holding the bytes as they were written.
        QCOMPARE(movedAside.size(), 1);
        QFile moved(m_directory->filePath(movedAside.first()));
        QVERIFY(moved.open(QIODevice::ReadOnly));
        QCOMPARE(moved.readAll(), contents);
        // The damage is recorded once.
        QCOMPARE(sqliteReports().size(), 1);

        // The fresh store takes writes.
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveConversation(conversation("c1", day(1)), c, done); }),
                 std::nullopt);
        QCOMPARE(ids(store->fetchConversations().value()), QStringList{"c1"});
    }

    void damageFoundWhenTheStoreOpensKeepsWhatStillReads_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<Part>("part");
        QTest::addColumn<QList<int>>("positions"); // of the pages of that part, in the order of the tree
        QTest::addColumn<QStringList>("conversations");
        QTest::addColumn<QStringList>("messages");

        // Conversations read newest first, so c3, of day 3, leads.
        const QStringList all{"c3", "c2", "c1"};
        const QStringList every{"c1-m0", "c1-m1", "c1-m2", "c2-m0", "c2-m1", "c2-m2", "c3-m0", "c3-m1", "c3-m2"};
        // For a root the first of the tree's pages is broken, and every row is still expected
        // back.
        QTest::newRow("conversation table's root") << "ConversationEntity" << Part::root << QList<int>{0} << all
                                                   << every;
        // Its messages bring it back, rebuilt.
        QTest::newRow("a conversation's page") << "ConversationEntity" << Part::leaf << QList<int>{1} << all << every;
        QTest::newRow("message table's root") << "MessageEntity" << Part::root << QList<int>{0} << all << every;
        // With one message per leaf in insert order, positions 1 and 5 are c1-m1 and c2-m2, so
        // those two are lost.
        QTest::newRow("two message pages") << "MessageEntity" << Part::leaf << QList<int>{1, 5} << all
                                           << QStringList{"c1-m0", "c1-m2", "c2-m0", "c2-m1", "c3-m0", "c3-m1", "c3-m2"};
        // The overflow page at position 1 holds part of c1-m1's long text, so only that message is
        // lost.
        QTest::newRow("a long message's overflow page")
            << "MessageEntity" << Part::overflow << QList<int>{1} << all
            << QStringList{"c1-m0", "c1-m2", "c2-m0", "c2-m1", "c2-m2", "c3-m0", "c3-m1", "c3-m2"};
        // Breaking the root of any of the three indexes loses no row.
        for (const char *index : {"sqlite_autoindex_ConversationEntity_1", "ConversationEntityByDate",
                                  "MessageEntityByConversation"})
            QTest::addRow("root of %s", index) << index << Part::root << QList<int>{0} << all << every;
    }

    void damageFoundWhenTheStoreOpensKeepsWhatStillReads()
    {
        QFETCH(QString, tree);
        QFETCH(Part, part);
        QFETCH(QList<int>, positions);
        QFETCH(QStringList, conversations);
        QFETCH(QStringList, messages);
        // Stores, closes and checkpoints. A failure inside the helper only returns from it, so the
        // test ends here.
        storeThreeChats();
        if (QTest::currentTestFailed())
            return;
        // Confirms the layout the positions rely on: three conversation leaves, nine message
        // leaves and two overflow pages.
        QCOMPARE(StoreDamage::leavesOf(databasePath(), "ConversationEntity").size(), 3);
        QCOMPARE(StoreDamage::leavesOf(databasePath(), "MessageEntity").size(), 9);
        QCOMPARE(StoreDamage::overflowPagesOf(databasePath(), "MessageEntity").size(), 2);

        // For a root the first of the tree's pages is used, hence position 0 in those rows.
        const QList<int> treePages = part == Part::root       ? StoreDamage::pagesOf(databasePath(), tree)
                                     : part == Part::leaf     ? StoreDamage::leavesOf(databasePath(), tree)
                                                              : StoreDamage::overflowPagesOf(databasePath(), tree);
        QList<int> pages;
        for (const int position : std::as_const(positions))
            pages << treePages.at(position);
        QVERIFY(StoreDamage::overwritePages(databasePath(), pages));

        expectSalvaged(conversations, messages);
    }

    // SQLite reads the missing end of a file cut short as zeros, and its checks pass.
    void aFileCutShortIsKeptAsideAndWhatItHoldsCarried()
    {
        storeThreeChats();
        if (QTest::currentTestFailed())
            return;
        // The page size is read from the file, not assumed.
        const int pageSize =
            int(SqliteConnection::open(databasePath()).value()->queryInteger("PRAGMA page_size").value());
        // With a whole number of pages, this is the last page's number, counting from 1 as SQLite
        // does.
        const int lastPage = int(QFileInfo(databasePath()).size() / pageSize);
        // The last message's page is the file's last, and loses its second half.
        QCOMPARE(StoreDamage::leavesOf(databasePath(), "MessageEntity").last(), lastPage);
        // Cuts half a page off the end.
        QVERIFY(StoreDamage::cutShort(databasePath(), pageSize / 2));

        // Only c3-m2, whose page is the last, is lost; all three chats survive.
        expectSalvaged({"c3", "c2", "c1"},
                       {"c1-m0", "c1-m1", "c1-m2", "c2-m0", "c2-m1", "c2-m2", "c3-m0", "c3-m1"});
    }

    void aDeletedChatStaysDeletedWhenTheStoreIsSalvaged_data()
    {
        QTest::addColumn<bool>("freelistBroken");
        QTest::newRow("both tables' roots broken") << false;
        // The freed pages are then no longer known as free.
        QTest::newRow("the freelist broken too") << true;
    }

    void aDeletedChatStaysDeletedWhenTheStoreIsSalvaged()
    {
        QFETCH(bool, freelistBroken);
        // c2 is deleted after all three chats are saved, which puts its pages on the freelist.
        storeThreeChats({"c2"});
        if (QTest::currentTestFailed())
            return;
        const int trunk = StoreDamage::freelistTrunk(databasePath());
        // A trunk past page 1 shows the delete left free pages.
        QVERIFY(trunk > 1);
        // The first page of each table is taken as its root.
        QList<int> pages{StoreDamage::pagesOf(databasePath(), "ConversationEntity").first(),
                         StoreDamage::pagesOf(databasePath(), "MessageEntity").first()};
        if (freelistBroken)
            pages << trunk;
        QVERIFY(StoreDamage::overwritePages(databasePath(), pages));

        // c2 must not come back from its freed pages, whether or not the freelist still marks them
        // free.
        expectSalvaged({"c3", "c1"}, {"c1-m0", "c1-m1", "c1-m2", "c3-m0", "c3-m1", "c3-m2"});
    }
    // SQLite will not open any of these files; what lies on their whole pages comes back.
    void aStoreSqliteWillNotOpenIsSalvagedFromItsPages_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QByteArray>("written"); // over the file's bytes at the offset
        QTest::addColumn<double>("pagesCut");    // off the file's end
        const QByteArray none;
        QTest::newRow("magic zeroed") << qint64(0) << QByteArray(16, '\0') << 0.0;
        QTest::newRow("header zeroed") << qint64(0) << QByteArray(100, '\0') << 0.0;
        // The SQLite header keeps the page size in two big-endian bytes at offset 16; each of
        // these rows writes another value there.
        QTest::newRow("page size halved") << qint64(16) << QByteArray("\x08\x00", 2) << 0.0;
        QTest::newRow("page size doubled") << qint64(16) << QByteArray("\x20\x00", 2) << 0.0;
        QTest::newRow("page size the largest") << qint64(16) << QByteArray("\x00\x01", 2) << 0.0;
        QTest::newRow("page size no power of two") << qint64(16) << QByteArray("\x12\x34", 2) << 0.0;
        // Nothing is written; one and a half pages are cut from the end instead.
        QTest::newRow("cut mid-page") << qint64(0) << none << 1.5;
    }

    void aStoreSqliteWillNotOpenIsSalvagedFromItsPages()
    {
        QFETCH(qint64, offset);
        QFETCH(QByteArray, written);
        QFETCH(double, pagesCut);
        // Forty chats; the deleted one's long messages leave whole pages free.
        {
            const auto store = makeStore(StoreKind::onDisk);
            // Forty chats spread over days and hours; only c7's messages fill whole pages.
            for (int n = 1; n <= 40; ++n) {
                const QString id = QString("c%1").arg(n);
                QCOMPARE(awaitWrite([&](QObject *c, auto done) {
                             // Day 1 + n % 28 and hour n % 24 spread the chats out. For example,
                             // c30 falls on day 3 at hour 6.
                             store->saveConversation(conversation(id, day(1 + n % 28, n % 24), "Chat " + id), c, done);
                         }),
                         std::nullopt);
                QList<MessageStorageModel> rows;
                for (int order = 0; order < 3; ++order) {
                    const QString messageId = QString("%1-m%2").arg(id).arg(order);
                    rows << MessageStorageModel{messageId, order,
                                                Contetn::assistant(id == "c7" ? pageFillingText(messageId) : messageId)};
                }
                QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->saveMessages(rows, id, c, done); }),
                         std::nullopt);
            }
            // Deleting c7 frees its whole pages, which the freelist check below requires.
            QCOMPARE(awaitWrite([&](QObject *c, auto done) { store->deleteConversation("c7", c, done); }), std::nullopt);
        }
        // Checkpointed after the store closes, so the file holds every row before the damage.
        QVERIFY(StoreDamage::checkpoint(databasePath()));
        QVERIFY(StoreDamage::freelistTrunk(databasePath()) > 1);

        // What a sound copy holds, less the rows on the pages the cut takes.
        const int pageSize = StoreDamage::pageSize(databasePath());
        const qint64 size = QFileInfo(databasePath()).size();
        QList<int> lostPages;
        // From the first page the cut reaches to the last. On a file of 100 pages with a cut of
        // 1.5, floor(98.5) + 1 = 99, so pages 99 and 100; with no cut the range starts at 101 and
        // is empty.
        for (qint64 page = qint64(std::floor(double(size) / pageSize - pagesCut)) + 1; page <= size / pageSize; ++page)
            lostPages << int(page);
        const QStringList lost = StoreDamage::idsOnPages(databasePath(), "ConversationEntity", lostPages)
                                 + StoreDamage::idsOnPages(databasePath(), "MessageEntity", lostPages);
        // The store's last pages may hold index entries only; then no chat is lost.
        QList<ConversationStorageModel> expected;
        QMap<QString, QList<MessageStorageModel>> expectedMessages;
        {
            // Read from the still-sound file through the store, to build the expected result.
            const auto sound = makeStore(StoreKind::onDisk);
            // Held here: a range over a temporary Result's value() dangles.
            const QList<ConversationStorageModel> chats = sound->fetchConversations().value();
            for (const ConversationStorageModel &stored : chats) {
                if (lost.contains(stored.id))
                    continue;
                expected << stored;
                const QList<MessageStorageModel> messages = sound->fetchMessages(stored.id).value();
                for (const MessageStorageModel &message : messages)
                    if (!lost.contains(message.id))
                        expectedMessages[stored.id] << message;
            }
        }
        // With no cut, all 39 chats left after the delete must survive.
        if (pagesCut == 0)
            QCOMPARE(expected.size(), 39);

        if (pagesCut > 0)
            QVERIFY(StoreDamage::cutShort(databasePath(), int(pagesCut * pageSize)));
        else
            QVERIFY(StoreDamage::overwriteBytes(databasePath(), offset, written));
        const QByteArray damaged = contents(databasePath());
        // The damage is dealt with while the store opens, so the checks below do not poll.
        const auto store = makeStore(StoreKind::onDisk);

        const QStringList movedAside = QDir(m_directory->path()).entryList({"VarloAI.corrupt-*.sqlite"}, QDir::Files);
        QCOMPARE(movedAside.size(), 1);
        QCOMPARE(contents(m_directory->filePath(movedAside.first())), damaged);
        QCOMPARE(sqliteReports().size(), 1);
        QCOMPARE(integrityCheck(databasePath()), QString("ok"));
        QCOMPARE(store->fetchConversations().value(), expected);
        for (const ConversationStorageModel &chat : std::as_const(expected))
            QCOMPARE(store->fetchMessages(chat.id).value(), expectedMessages.value(chat.id));
        // The deleted chat stays deleted.
        QVERIFY(store->fetchMessages("c7").value().isEmpty());
    }

    // A torn sector gave the second chat the first one's identifier, and the header went too.
    void aChatWrittenOverCostsNoOtherChat()
    {
        storeThreeChats();
        if (QTest::currentTestFailed())
            return;
        // The second conversation leaf holds c2's row; its id is rewritten to c1 on that page
        // alone.
        const int page = StoreDamage::leavesOf(databasePath(), "ConversationEntity").at(1);
        const int pageSize = StoreDamage::pageSize(databasePath());
        QByteArray leaf = contents(databasePath()).mid(qint64(page - 1) * pageSize, pageSize);
        const qsizetype id = leaf.indexOf("c2");
        QVERIFY(id > 0);
        leaf.replace(id, 2, "c1");
        QVERIFY(StoreDamage::overwriteBytes(databasePath(), qint64(page - 1) * pageSize, leaf));
        // Zeroing the first 16 bytes spoils the file's header too, so SQLite will not open the
        // file.
        QVERIFY(StoreDamage::overwriteBytes(databasePath(), 0, QByteArray(16, '\0')));

        const auto store = makeStore(StoreKind::onDisk);

        // c2's row now carries c1's id; one c1 survives with its own messages, and c3 is unharmed.
        QCOMPARE(ids(store->fetchConversations().value()), QStringList({"c3", "c1"}));
        QCOMPARE(ids(store->fetchMessages("c1").value()), QStringList({"c1-m0", "c1-m1", "c1-m2"}));
        QCOMPARE(ids(store->fetchMessages("c3").value()), QStringList({"c3-m0", "c3-m1", "c3-m2"}));
        QCOMPARE(sqliteReports().size(), 1);
    }

    // A killed app leaves the store with its log: the chats stored before
    // `inLog` are in the file (when `checkpointed`), those of `inLog` only in
    // the log. Short rows: each table and index on a page of its own.
    void leaveWithLog(bool checkpointed, const std::function<void(DataStore &)> &inLog)
    {
        // The copies are taken while the store is still open, so they hold the log and its index
        // as a killed process would leave them, whatever the store does as it closes.
        const QString crashed = m_directory->filePath("crashed");
        {
            const auto store = makeStore(StoreKind::onDisk);
            for (int n = 1; n <= 3; ++n)
                storeShortChat(*store, n);
            // Without the checkpoint, the first three chats stay in the log too.
            if (checkpointed)
                QVERIFY(StoreDamage::checkpoint(databasePath()));
            inLog(*store);
            // A failed QCOMPARE inside inLog only returns from the lambda, so the flag is checked
            // here.
            if (QTest::currentTestFailed())
                return;
            for (const char *suffix : {"", "-wal", "-shm"})
                QVERIFY(QFile::copy(databasePath() + suffix, crashed + suffix));
        }
        // Puts the copies in place of the files the closed store left.
        for (const char *suffix : {"", "-wal", "-shm"}) {
            QFile::remove(databasePath() + suffix);
            QVERIFY(QFile::rename(crashed + suffix, databasePath() + suffix));
        }
    }

    // Chat "c<n>" of day n: a greeting, the student's question and the answer.
    static void storeShortChat(DataStore &store, int n)
    {
        const QString id = QString("c%1").arg(n);
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store.saveConversation(conversation(id, day(n)), c, done); }),
                 std::nullopt);
        const QList<MessageStorageModel> rows{{id + "-m0", 0, Contetn::assistant("Hello")},
                                              {id + "-m1", 1, Contetn::user("Question of " + id)},
                                              {id + "-m2", 2, Contetn::assistant("Answer to " + id)}};
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store.saveMessages(rows, id, c, done); }), std::nullopt);
    }

    void aStoreLeftWithItsLogIsKeptAsItWasAndSalvagedWithIt_data()
    {
        QTest::addColumn<bool>("checkpointed");
        QTest::addColumn<qint64>("offset"); // of the bytes written over the file's; -1: in place of the whole file
        QTest::addColumn<QByteArray>("written");
        // The crash came as the log took the last save, before its commit.
        QTest::addColumn<bool>("lastSaveUnfinished");
        // The first two rows replace the whole file; the others write a new page size over the
        // header.
        QTest::newRow("notes in place of the store")
            << true << qint64(-1) << QByteArray("These are my notes, not a database.\n").repeated(1000) << false;
        // The store is emptied to no bytes and nothing is checkpointed, so every chat is only in
        // the log.
        QTest::newRow("the store emptied") << false << qint64(-1) << QByteArray() << false;
        QTest::newRow("page size 512") << true << qint64(16) << QByteArray("\x02\x00", 2) << false;
        QTest::newRow("page size 1024") << true << qint64(16) << QByteArray("\x04\x00", 2) << false;
        QTest::newRow("page size 1024, the last save unfinished")
            << true << qint64(16) << QByteArray("\x04\x00", 2) << true;
    }

    // Nothing opens the kept files for writing: the store, its log and the
    // log's index are kept as the crash left them, and the chats are read
    // off the log where it is newer than the file: the one deleted in the
    // log stays deleted, the one only in the log comes back.
    void aStoreLeftWithItsLogIsKeptAsItWasAndSalvagedWithIt()
    {
        QFETCH(bool, checkpointed);
        QFETCH(qint64, offset);
        QFETCH(QByteArray, written);
        QFETCH(bool, lastSaveUnfinished);
        // In the log, c2 is deleted and c4 stored, so c4, c3 and c1 must come back.
        leaveWithLog(checkpointed, [](DataStore &store) {
            QCOMPARE(awaitWrite([&](QObject *c, auto done) { store.deleteConversation("c2", c, done); }), std::nullopt);
            storeShortChat(store, 4);
        });
        if (QTest::currentTestFailed())
            return;
        // With offset -1 the file is emptied first, so the written bytes make up the whole file.
        if (offset < 0)
            QVERIFY(QFile::resize(databasePath(), 0));
        QVERIFY(StoreDamage::overwriteBytes(databasePath(), std::max<qint64>(offset, 0), written));
        if (lastSaveUnfinished) {
            // The save's last frame, which commits it, is lost; the frame before it is still in the log.
            const QByteArray log = contents(databasePath() + "-wal");
            // The log's header keeps the page size as a big-endian 32-bit value at byte 8, and
            // each frame is a 24-byte header plus one page. Cutting that many bytes drops exactly
            // the last frame.
            QVERIFY(StoreDamage::cutShort(databasePath() + "-wal", 24 + qFromBigEndian<qint32>(log.constData() + 8)));
        }
        // The three files as the crash left them, to compare with the kept copies.
        QMap<QString, QByteArray> left;
        for (const char *suffix : {"", "-wal", "-shm"})
            left.insert(suffix, contents(databasePath() + suffix));
        // Both the log and its index must exist, or this would not be a store left with its log.
        QVERIFY(!left.value("-wal").isEmpty() && !left.value("-shm").isEmpty());

        const auto store = makeStore(StoreKind::onDisk);
        // Polled, because conversationsRead gives an empty list until the salvage is done.
        QTRY_COMPARE(ids(conversationsRead(*store)), QStringList({"c4", "c3", "c1"}));

        const QStringList kept = QDir(m_directory->path()).entryList({"VarloAI.corrupt-*.sqlite"}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        // The kept copy carries the same three suffixes as the store.
        for (const char *suffix : {"", "-wal", "-shm"})
            QVERIFY2(contents(m_directory->filePath(kept.first()) + suffix) == left.value(suffix), suffix);
        QCOMPARE(sqliteReports().size(), 1);
        QCOMPARE(integrityCheck(databasePath()), QString("ok"));
        for (const char *id : {"c1", "c3", "c4"}) {
            const QString chat(id);
            const QList<MessageStorageModel> stored{{chat + "-m0", 0, Contetn::assistant("Hello")},
                                                    {chat + "-m1", 1, Contetn::user("Question of " + chat)},
                                                    {chat + "-m2", 2, Contetn::assistant("Answer to " + chat)}};
            // With its committing frame lost, c4's conversation row still comes back but its
            // messages do not.
            QCOMPARE(store->fetchMessages(chat).value(),
                     lastSaveUnfinished && chat == "c4" ? QList<MessageStorageModel>() : stored);
        }
        QVERIFY(store->fetchMessages("c2").value().isEmpty());
    }

    void messagesWhoseChatRowIsLostComeBackUnderARebuiltChat_data()
    {
        QTest::addColumn<bool>("indexesLost");
        QTest::newRow("its indexes intact") << false;
        QTest::newRow("its indexes lost too") << true;
    }

    // Every conversation row is lost; their messages still read. Each chat
    // comes back titled by its first question, of the kind "other", with its
    // identifier and date where an index still holds them.
    void messagesWhoseChatRowIsLostComeBackUnderARebuiltChat()
    {
        QFETCH(bool, indexesLost);
        {
            // Three short chats, closed before the damage.
            const auto store = makeStore(StoreKind::onDisk);
            for (int n = 1; n <= 3; ++n)
                storeShortChat(*store, n);
        }
        QVERIFY(StoreDamage::checkpoint(databasePath()));
        // Every page of the conversation table. With short rows that is a single page, as the size
        // check confirms.
        QList<int> pages = StoreDamage::pagesOf(databasePath(), "ConversationEntity");
        if (indexesLost)
            pages << StoreDamage::pagesOf(databasePath(), "sqlite_autoindex_ConversationEntity_1")
                  << StoreDamage::pagesOf(databasePath(), "ConversationEntityByDate");
        QCOMPARE(pages.size(), indexesLost ? 3 : 1);
        QVERIFY(StoreDamage::overwritePages(databasePath(), pages));
        // Taken before the salvage starts, so a rebuilt chat's date must be no earlier.
        const qint64 salvaged = QDateTime::currentMSecsSinceEpoch();

        const auto store = makeStore(StoreKind::onDisk);
        QTRY_COMPARE(conversationsRead(*store).size(), 3);

        const QList<ConversationStorageModel> chats = conversationsRead(*store);
        QStringList titles;
        for (const ConversationStorageModel &chat : chats) {
            titles << chat.title;
            // Titles read Question of followed by the chat's id, so cutting the prefix gives the
            // id; for example, Question of c2 gives c2.
            const QString id = chat.title.mid(QString("Question of ").size());
            QCOMPARE(chat.type, StoredType::other);
            // Without the indexes, ids and dates are made anew; the messages are then fetched by
            // the chat's new id.
            if (indexesLost) {
                QVERIFY(chat.date.toMSecsSinceEpoch() >= salvaged);
            } else {
                QCOMPARE(chat.id, id);
                // The id's digits give its day; for example, c2 gives day(2).
                QCOMPARE(chat.date, day(id.mid(1).toInt()));
            }
            QCOMPARE(ids(store->fetchMessages(chat.id).value()), QStringList({id + "-m0", id + "-m1", id + "-m2"}));
        }
        // Sorted, since the order of the rebuilt chats is not checked.
        titles.sort();
        QCOMPARE(titles, QStringList({"Question of c1", "Question of c2", "Question of c3"}));
        QCOMPARE(sqliteReports().size(), 1);
    }

    // The store was sound when it opened; a read meets the damage later.
    void damageMetByAReadIsRepairedTheSameWay_data()
    {
        QTest::addColumn<Reading>("reading");
        QTest::newRow("read here") << Reading::here;
        QTest::newRow("read in the background") << Reading::inBackground;
    }

    void damageMetByAReadIsRepairedTheSameWay()
    {
        QFETCH(Reading, reading);
        const auto store = makeStore(StoreKind::onDisk);
        // Damages m1's page while the store stays open.
        breakASoundStore(*store);
        if (QTest::currentTestFailed())
            return;
        // A message written after the damage, still only in the log when the damage is met.
        QCOMPARE(awaitWrite([&](QObject *c, auto done) {
                     store->saveMessages({{"m3", 3, Contetn::assistant(pageFillingText("m3"))}}, "c1", c, done);
                 }),
                 std::nullopt);
        QSignalSpy changes(store.get(), &DataStore::dataChanged);

        // The first read fails on the damage in either mode, and that failure starts the salvage.
        QVERIFY(reading == Reading::here ? !store->fetchMessages("c1") : !awaitBackgroundRead(*store, "c1"));

        // A single dataChanged tells the screens to read again.
        QTRY_COMPARE(changes.count(), 1);
        QCOMPARE(QDir(m_directory->path()).entryList({"VarloAI.corrupt-*.sqlite"}, QDir::Files).size(), 1);
        // m1 is lost, while m3, written after the damage and only in the log, is kept.
        QCOMPARE(ids(store->fetchMessages("c1").value()), QStringList({"m0", "m2", "m3"}));
        QCOMPARE(ids(awaitBackgroundRead(*store, "c1").value()), QStringList({"m0", "m2", "m3"}));
        QCOMPARE(sqliteReports().size(), 1);
    }

    // Another connection's open read keeps the newest rows in the log and out
    // of the file: the salvage then reads through the trees, log and all.
    void damageMetWhileTheLogCannotMoveIntoTheFileKeepsTheLoggedRows()
    {
        const auto store = makeStore(StoreKind::onDisk);
        breakASoundStore(*store);
        if (QTest::currentTestFailed())
            return;
        // A read transaction on another connection, left open for the rest of the test.
        const auto holder = SqliteConnection::open(databasePath());
        QVERIFY(holder);
        QCOMPARE(holder.value()->execute("BEGIN; SELECT count(*) FROM ConversationEntity"), std::nullopt);
        QCOMPARE(awaitWrite([&](QObject *c, auto done) {
                     store->saveMessages({{"m3", 3, Contetn::assistant(pageFillingText("m3"))}}, "c1", c, done);
                 }),
                 std::nullopt);
        QSignalSpy changes(store.get(), &DataStore::dataChanged);

        QVERIFY(!store->fetchMessages("c1"));

        // Allows up to 30 seconds for the salvage, which must read the trees along with the log.
        QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, 30000);
        QCOMPARE(ids(store->fetchMessages("c1").value()), QStringList({"m0", "m2", "m3"}));
    }

    void storeThatCannotOpenKeepsTheAppRunning_data()
    {
        QTest::addColumn<bool>("pathIsADirectory");
        QTest::newRow("folder cannot be made") << false;
        QTest::newRow("path is a folder") << true;
    }

    void storeThatCannotOpenKeepsTheAppRunning()
    {
        QFETCH(bool, pathIsADirectory);
        const QString blocker = m_directory->filePath("blocker");
        QString path;
        // Either a folder stands where the file should be, or a plain file stands where its folder
        // should be.
        if (pathIsADirectory) {
            QVERIFY(QDir().mkpath(blocker + "/inside"));
            path = blocker;
        } else {
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("user data");
            file.close();
            // The blocker file sits where the store's folder must go, so the folder cannot be
            // made.
            path = blocker + "/VarloAI.sqlite";
        }

        CoreDataContainer store(false, path);
        QSignalSpy changes(&store, &DataStore::dataChanged);

        // Every read and write fails without bringing the app down.
        QVERIFY(!store.fetchConversations());
        QVERIFY(!store.fetchMessages("c1"));
        QVERIFY(!awaitBackgroundRead(store, "c1"));
        // awaitWrite gives an error here, so these QVERIFYs pass on failure.
        QVERIFY(awaitWrite([&](QObject *c, auto done) { store.saveConversation(conversation("c1", day(1)), c, done); }));
        QVERIFY(awaitWrite([&](QObject *c, auto done) { store.deleteConversation("c1", c, done); }));
        QTest::qWait(50);
        QCOMPARE(changes.count(), 0);
        // The failure to open is recorded.
        QVERIFY(!sqliteReports().isEmpty());

        // The blocking entries keep their contents; nothing is moved aside or deleted.
        if (pathIsADirectory) {
            QVERIFY(QFileInfo(blocker + "/inside").isDir());
        } else {
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("user data"));
        }
        // Nothing else appears in the folder, not even a moved-aside copy.
        QCOMPARE(QDir(m_directory->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"blocker"});
    }

    void aStoreThatCannotBeWrittenStillShowsItsHistory_data()
    {
        QTest::addColumn<Unwritable>("condition");
        QTest::newRow("read-only data folder") << Unwritable::readOnlyFolder;
        // As on a full disk: no file can grow.
        QTest::newRow("no file may grow") << Unwritable::fileSizeLimit;
        QTest::newRow("a folder in place of the log") << Unwritable::folderInPlaceOfTheLog;
    }

    void aStoreThatCannotBeWrittenStillShowsItsHistory()
    {
        QFETCH(Unwritable, condition);
        const QString child = QCoreApplication::applicationDirPath() + "/StoreUnwritableChild";
        QVERIFY2(QFileInfo(child).isExecutable(), qPrintable(child));
        const QString folder = m_directory->filePath("data");
        const QString path = folder + "/VarloAI.sqlite";
        // Written and closed before the store is made unwritable.
        storeTwoChats(path);
        const QByteArray stored = contents(path);
        QVERIFY(!stored.isEmpty());

        QString program = child;
        QStringList arguments{path};
        const auto readAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                | QFile::ReadOther | QFile::ExeOther;
        switch (condition) {
        case Unwritable::readOnlyFolder:
            // File modes do not bind root: the child runs as nobody, who owns the folder but may not write in it.
            if (geteuid() == 0) {
                QVERIFY(QFile::setPermissions(m_directory->path(), readAndEnter | QFile::WriteOwner));
                for (const QString &file : {folder, path})
                    QCOMPARE(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
                program = "setpriv";
                arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", child} + arguments;
            }
            // Read and enter only, so nothing new, such as a log, can be created in the folder.
            QVERIFY(QFile::setPermissions(folder, readAndEnter));
            break;
        case Unwritable::fileSizeLimit:
            arguments << "1";
            break;
        case Unwritable::folderInPlaceOfTheLog:
            // A folder named as the log keeps the log file from being made.
            QVERIFY(QDir().mkdir(path + "-wal"));
            break;
        }
        QProcess process;
        process.start(program, arguments);
        const bool finished = process.waitForFinished(60000);
        // Write permission is restored before the checks, so the temporary folder can still be
        // removed if one fails.
        QFile::setPermissions(folder, readAndEnter | QFile::WriteOwner);
        QVERIFY(finished);
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 process.readAllStandardError().constData());

        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // Both chats read newest first, here and in the background, with their message counts: 1
        // for c2 and 2 for c1. Only the save fails.
        QCOMPARE(lines, QStringList({"conversation c2 1, in the background 1", "conversation c1 2, in the background 2",
                                     "save failed"}));
        // Nothing was changed or moved aside.
        QCOMPARE(contents(path), stored);
        // No salvage ran, so no copy was moved aside.
        QCOMPARE(QDir(folder).entryList({"*corrupt*"}, QDir::AllEntries), QStringList());
    }

    void writesWorkAgainOnceTheStoreCanBeWritten()
    {
        storeTwoChats(databasePath());
        // A folder in place of the log makes every write fail while reads still work.
        QVERIFY(QDir().mkdir(databasePath() + "-wal"));
        CoreDataContainer store(false, databasePath());
        const ConversationStorageModel later = conversation("c3", day(3));
        QCOMPARE(ids(store.fetchConversations().value()), QStringList({"c2", "c1"}));
        // The failed save is not kept.
        QVERIFY(awaitWrite([&](QObject *c, auto done) { store.saveConversation(later, c, done); }));
        QCOMPARE(ids(store.fetchConversations().value()), QStringList({"c2", "c1"}));

        // Once the folder is gone, the same store writes again without being reopened.
        QVERIFY(QDir().rmdir(databasePath() + "-wal"));
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store.saveConversation(later, c, done); }), std::nullopt);
        QCOMPARE(awaitWrite([&](QObject *c, auto done) { store.saveMessages({{"c3-m0", 0, Contetn::user("Again")}}, "c3", c, done); }),
                 std::nullopt);
        QCOMPARE(ids(store.fetchConversations().value()), QStringList({"c3", "c2", "c1"}));
        QCOMPARE(ids(store.fetchMessages("c3").value()), QStringList{"c3-m0"});
        QCOMPARE(ids(awaitBackgroundRead(store, "c3").value()), QStringList{"c3-m0"});

        // A second container on the same file, opened while the first is still open, sees the same
        // rows.
        CoreDataContainer reopened(false, databasePath());
        QCOMPARE(ids(reopened.fetchConversations().value()), QStringList({"c3", "c2", "c1"}));
        QCOMPARE(ids(reopened.fetchMessages("c1").value()), QStringList({"c1-m0", "c1-m1"}));
    }

    void killedWriterLosesNoAcknowledgedMessage()
    {
        // The child saves messages to the given conversation and prints one line per acknowledged
        // save, each line a message id.
        const QString child = QCoreApplication::applicationDirPath() + "/StoreWriterChild";
        QVERIFY2(QFileInfo(child).isExecutable(), qPrintable(child));

        for (int round = 0; round < 3; ++round) {
            const QString conversationId = QString("killed-%1").arg(round);
            QProcess writer;
            writer.start(child, {databasePath(), conversationId});
            QVERIFY(writer.waitForStarted());

            // Let a different number of saves through each round before the kill.
            const int acknowledgementsBeforeKill = 50 + 70 * round;
            QByteArray output;
            // Stops early if the child ends on its own, which the next check then fails.
            QVERIFY2(QTest::qWaitFor([&] {
                         output += writer.readAllStandardOutput();
                         return output.count('\n') >= acknowledgementsBeforeKill
                             || writer.state() == QProcess::NotRunning;
                     }, 60000),
                     "the writer acknowledged too few saves");
            QCOMPARE(writer.state(), QProcess::Running);
            // kill ends the child wherever it is, possibly mid-save.
            writer.kill();
            QVERIFY(writer.waitForFinished());
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
            output += writer.readAllStandardOutput();

            QStringList acknowledged = QString::fromUtf8(output).split('\n', Qt::SkipEmptyParts);
            // A line cut short by the kill was never a whole acknowledgement.
            if (!output.endsWith('\n'))
                acknowledged.removeLast();
            QVERIFY(acknowledged.size() >= acknowledgementsBeforeKill);

            // The file must be sound after each kill, before any store opens it.
            QCOMPARE(integrityCheck(databasePath()), QString("ok"));
            CoreDataContainer store(false, databasePath());
            const QStringList stored = ids(store.fetchMessages(conversationId).value());
            // Every id the child acknowledged must be stored.
            for (const QString &id : std::as_const(acknowledged))
                QVERIFY2(stored.contains(id), qPrintable(id + " was acknowledged but is not stored"));
            // One conversation per round, earlier rounds' included, must be stored.
            QCOMPARE(ids(store.fetchConversations().value()).size(), round + 1);
        }
        // No kill may leave damage that the store records.
        QVERIFY(sqliteReports().isEmpty());
    }
};

QTEST_MAIN(TestCoreDataContainer)

} // namespace tst_CoreDataContainer

#include "tst_CoreDataContainer.moc"
