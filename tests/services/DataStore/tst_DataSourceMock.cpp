/*
 * Tests the in-memory data store built from fixed conversations and messages. Reads come back
 * sorted. Writes report success yet leave the data as it was. One dataChanged is sent on the next
 * turn of the event loop. A completion whose context object has been deleted is not called. Each
 * test builds its own store from makeStore, so nothing carries over between tests.
 */
#include "services/DataStore/DataSourceMock.h"
#include "support/AwaitWrite.h"

#include <QSignalSpy>
#include <QTest>

namespace tst_DataSourceMock {

using Contetn = MessageStorageModel::Contetn;
using StoredType = ConversationStorageModel::PromptType;

// Every conversation shares one title and type; only the day of month sets them apart in time, so
// day 3 is the newest.
ConversationStorageModel conversation(const QString &id, int dayOfMonth)
{
    return ConversationStorageModel{id, QDateTime(QDate(2024, 5, dayOfMonth), QTime(12, 0)), "Fractions",
                                    StoredType::maths};
}

// The identifiers of conversations or messages, in order.
template <typename Record>
QStringList ids(const QList<Record> &records)
{
    QStringList ids;
    for (const Record &record : records)
        ids << record.id;
    return ids;
}

// Given out of order on purpose.
DataSourceMock makeStore()
{
    // Conversations are given as middle, oldest, newest, and the messages of "middle" have orders
    // 2, 0, 1, so a sorted read cannot pass by keeping the input order.
    return DataSourceMock({conversation("middle", 2), conversation("oldest", 1), conversation("newest", 3)},
                          {{"middle", {{"m2", 2, Contetn::assistant("4")},
                                       {"m0", 0, Contetn::user("2+2?")},
                                       {"m1", 1, Contetn::error(ErrorNotification::offline)}}}});
}

// The fixed store of screens drawn without the real one.
class TestDataSourceMock : public QObject
{
    Q_OBJECT

private slots:
    void readsAreSortedAsTheStoreSortsThem()
    {
        DataSourceMock store = makeStore();
        const auto conversations = store.fetchConversations();
        QVERIFY(conversations);
        // Conversations read back newest first by date, and messages by ascending order.
        QCOMPARE(ids(conversations.value()), QStringList({"newest", "middle", "oldest"}));
        const auto messages = store.fetchMessages("middle");
        QVERIFY(messages);
        QCOMPARE(ids(messages.value()), QStringList({"m0", "m1", "m2"}));
        // An id with no messages is a successful read of an empty list, not a failure.
        const auto none = store.fetchMessages("unknown");
        QVERIFY(none);
        QVERIFY(none.value().isEmpty());
    }

    void writesSucceedAndChangeNothing()
    {
        DataSourceMock store = makeStore();
        QSignalSpy changed(&store, &DataStore::dataChanged);
        // Waiting for the announcement first means any later rise in the count can only come from
        // the writes.
        QTRY_COMPARE(changed.size(), 1);

        QVERIFY(!awaitWrite([&](QObject *c, DataStore::Completion d) {
            store.saveConversation(conversation("new", 9), c, d);
        }));
        QVERIFY(!awaitWrite([&](QObject *c, DataStore::Completion d) {
            store.updateConversation("middle", "Renamed", PromptType::essay, c, d);
        }));
        QVERIFY(!awaitWrite([&](QObject *c, DataStore::Completion d) {
            store.saveMessages({{"m9", 9, Contetn::user("more")}}, "unknown", c, d);
        }));
        QVERIFY(!awaitWrite([&](QObject *c, DataStore::Completion d) { store.deleteConversation("newest", c, d); }));

        // The added conversation and message, the new title and the deletion must all be absent.
        QCOMPARE(ids(store.fetchConversations().value()), QStringList({"newest", "middle", "oldest"}));
        QCOMPARE(store.fetchConversations().value().at(1).title, QStringLiteral("Fractions"));
        QCOMPARE(ids(store.fetchMessages("middle").value()), QStringList({"m0", "m1", "m2"}));
        QVERIFY(store.fetchMessages("unknown").value().isEmpty());
        // The one change was announced at subscription; writes announce none.
        QCOMPARE(changed.size(), 1);
    }

    // Everyone subscribed by the next turn of the event loop hears of it once.
    void announcesOneChangeThenNoMore()
    {
        DataSourceMock store = makeStore();
        QSignalSpy first(&store, &DataStore::dataChanged);
        QSignalSpy second(&store, &DataStore::dataChanged);
        // Nothing is sent from the constructor; the signal comes later, from the event loop.
        QCOMPARE(first.size(), 0);
        QTRY_COMPARE(first.size(), 1);
        QCOMPARE(second.size(), 1);
        QSignalSpy late(&store, &DataStore::dataChanged);
        // Gives the loop time to send any further signal, which would then show up in first or
        // late.
        QTest::qWait(50);
        QCOMPARE(first.size(), 1);
        QCOMPARE(late.size(), 0);
    }

    void aCompletionWhoseContextIsGoneNeverRuns()
    {
        DataSourceMock store = makeStore();
        bool ran = false;
        auto *context = new QObject;
        // The completion is tied to context, and deleting context before the loop turns must stop
        // the call.
        store.deleteConversation("middle", context, [&](std::optional<AppError>) { ran = true; });
        delete context;
        QTest::qWait(50);
        QVERIFY(!ran);
    }
};

// Runs the tests under a core application, which provides the event loop that QTRY_COMPARE and
// qWait spin.
QTEST_GUILESS_MAIN(TestDataSourceMock)

} // namespace tst_DataSourceMock

#include "tst_DataSourceMock.moc"
