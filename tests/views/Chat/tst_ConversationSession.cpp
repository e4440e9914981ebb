/*
 * Checks the conversation session behind the chat screen: the timing of greeting, loading and
 * answer rows, the order of sends, the storage of rows and titles, and recovery from failed or
 * damaged saves. Most tests run a MessagesViewModel against the harness's fake cloud function and
 * controllable store. RowClock watches the rows, stamping each insert or removal with the
 * milliseconds since a timer that can be restarted. HeldPreloader keeps answers from being drawn
 * until the test releases them. CloudFunctionOnItsOwnThread serves requests from another thread,
 * so traffic can still be seen while the main thread is blocked, and sessionReports and
 * storedMessageCount read the recorded error reports and the raw SQLite file.
 */
#include "services/DataStore/CoreDataContainer.h"
#include "services/DataStore/SqliteConnection.h"
#include "support/ConversationHarness.h"
#include "support/HostedServiceRecords.h"
#include "support/StoreDamage.h"
#include "views/Chat/MessagesViewModel.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace tst_ConversationSession {

using namespace std::chrono_literals;
using Harness = ConversationHarness;
using Write = ControllableDataStore::Write;

// When each row came and went, in milliseconds from the recorder's start.
class RowClock
{
public:
    // m_context is the receiver, so both lambdas are disconnected when the clock is destroyed,
    // even if the model lives on.
    explicit RowClock(MessageListModel &rows) : m_rows(rows)
    {
        m_timer.start();
        QObject::connect(&rows, &MessageListModel::rowsInserted, &m_context,
                         [this](const QModelIndex &, int first, int last) {
                             // Logs each row from first to last by its kind name, read after the
                             // rows have been inserted.
                             for (int row = first; row <= last; ++row)
                                 m_events.append({MessageListModel::kindName(m_rows.rows().at(row).kind()),
                                                  m_timer.elapsed()});
                         });
        // Logs the removal before it happens, while the row can still be read, with a leading
        // minus: a removed loading row shows as "-loading". Only the first row of a removed range
        // is logged.
        QObject::connect(&rows, &MessageListModel::rowsAboutToBeRemoved, &m_context,
                         [this](const QModelIndex &, int first, int) {
                             m_events.append({"-" + MessageListModel::kindName(m_rows.rows().at(first).kind()),
                                              m_timer.elapsed()});
                         });
    }

    // Restarts the timer and forgets earlier events, so later times count from this point.
    void restart()
    {
        m_timer.restart();
        m_events.clear();
    }
    QStringList sequence() const
    {
        QStringList kinds;
        for (const auto &event : m_events)
            kinds << event.first;
        return kinds;
    }
    // When the first event of this name happened; -1 if it never did.
    qint64 at(const QString &name) const
    {
        for (const auto &event : m_events) {
            if (event.first == name)
                return event.second;
        }
        return -1;
    }

private:
    MessageListModel &m_rows;
    QObject m_context;
    QElapsedTimer m_timer;
    // Pairs of kind name and elapsed milliseconds, in the order they happened.
    QList<QPair<QString, qint64>> m_events;
};

// Holds each answer until the test says it is ready to draw.
class HeldPreloader : public AnswerPreloading
{
public:
    // Records the answer and keeps its ready callback, with a guarded pointer to context, instead
    // of calling it. The answer's row therefore stays unshown until release.
    void preload(const QString &answer, QObject *context, std::function<void()> ready) override
    {
        answers.append(answer);
        m_ready.append({QPointer<QObject>(context), std::move(ready)});
    }
    void releaseAll()
    {
        // The list is swapped out first, so callbacks added while releasing wait for a later
        // release. Callbacks whose context has been destroyed are skipped.
        for (const auto &[context, ready] : std::exchange(m_ready, {})) {
            if (context)
                ready();
        }
    }
    QStringList answers;

private:
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_ready;
};

// Whole milliseconds, with any fraction truncated.
qint64 millisecondsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

// The domains of the errors the conversation recorded (requests record their own, such as a locale with no language).
QStringList sessionReports(const HostedServiceRecords &records)
{
    // Keeps only error reports whose userInfo names ConversationSession.cpp as the file.
    QStringList domains;
    for (const QJsonObject &report : records.crashReporter()) {
        if (report.value("type").toString() == "error"
            && report.value("userInfo").toObject().value("File").toString() == "ConversationSession.cpp")
            domains << report.value("domain").toString();
    }
    return domains;
}

// The fake cloud function on a thread of its own, so it hears requests while
// the main thread is held.
class CloudFunctionOnItsOwnThread
{
public:
    // m_anchor is moved to the thread before it starts, so lambdas invoked on it run there. The
    // fake is created and started on that thread, and the constructor blocks until that is done.
    explicit CloudFunctionOnItsOwnThread(const FakeReply &reply)
    {
        m_anchor.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(&m_anchor, [&] {
            m_fake = new FakeCloudFunction;
            m_fake->setDefaultReply(reply);
            m_fake->start();
        }, Qt::BlockingQueuedConnection);
    }
    // The fake is deleted on its own thread before the thread is stopped, because the blocking
    // invoke needs that thread's event loop still running.
    ~CloudFunctionOnItsOwnThread()
    {
        QMetaObject::invokeMethod(&m_anchor, [this] { delete m_fake; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    FunctionsConfiguration configuration() const { return m_fake->configuration(); }
    // The request type of each request heard so far.
    QStringList requestTypes()
    {
        QStringList types;
        // Reads the fake's requests on the thread that owns it and blocks until the read is done.
        QMetaObject::invokeMethod(&m_anchor, [&] {
            for (const RecordedRequest &request : m_fake->requests())
                types << Harness::requestType(request);
        }, Qt::BlockingQueuedConnection);
        return types;
    }

private:
    QThread m_thread;
    QObject m_anchor;
    FakeCloudFunction *m_fake = nullptr;
};

// Counts MessageEntity rows straight from the SQLite file at path, without going through the
// store. It returns -1 when the file cannot be opened, the query fails or it yields no row.
qint64 storedMessageCount(const QString &path)
{
    const auto connection = SqliteConnection::open(path);
    if (!connection)
        return -1;
    Result<SqliteStatement> count = connection.value()->prepare("SELECT count(*) FROM MessageEntity");
    if (!count || !count.value().step())
        return -1;
    return count.value().integer(0).value_or(-1);
}

class TestConversationSession : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_harness = std::make_unique<Harness>(); }
    void cleanup() { m_harness.reset(); }

    void typedChatTimings_data()
    {
        QTest::addColumn<int>("replyDelay");
        QTest::newRow("instant reply waits for its time") << 0;
        QTest::newRow("slow reply shows when it comes") << 1200;
    }

    // Uses real timings, without Harness::fast. The greeting must take at least 400 ms, and after
    // a send the loading row must take at least 500 ms and the answer at least 800 ms. A reply
    // that comes early waits for its time, and a late one shows when it arrives.
    void typedChatTimings()
    {
        QFETCH(int, replyDelay);
        Harness &h = *m_harness;
        h.fake().enqueue(FakeReply::answer("Done").after(std::chrono::milliseconds(replyDelay)));
        MessagesViewModel viewModel(ChatMode::text(PromptType::tutor), h.network(), h.titles(), h.store());
        RowClock clock(*viewModel.messages());

        viewModel.start();
        QTRY_COMPARE_WITH_TIMEOUT(viewModel.messages()->count(), 1, 10000);
        QVERIFY(clock.at("assistant") >= 400);

        clock.restart();
        viewModel.send("Quick one");
        QTRY_VERIFY_WITH_TIMEOUT(!viewModel.isWaitingAnswer(), 10000);
        // The loading row is removed before the answer row is inserted.
        QCOMPARE(clock.sequence(), QStringList({"user", "loading", "-loading", "assistant"}));
        QVERIFY2(clock.at("loading") >= 500, qPrintable(QString::number(clock.at("loading"))));
        // With the 1200 ms reply the bound is 1200, otherwise 800.
        QVERIFY2(clock.at("assistant") >= std::max(800, replyDelay),
                 qPrintable(QString::number(clock.at("assistant"))));
    }

    // An answer is handled, saved and titled at its time whatever its
    // typesetting; only its row waits until it is ready to draw, and so does
    // the next send. A failure has nothing to prepare.
    void anAnswerIsSavedOnTimeAndShownWhenReadyToDraw_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("replyDelay");
        QTest::addColumn<QString>("shownRow");
        QTest::newRow("reply in time") << "Area $A = \\pi r^2$" << 0 << "assistant:Area $A = \\pi r^2$";
        QTest::newRow("late reply") << "$$x = 4$$" << 300 << "assistant:$$x = 4$$";
        QTest::newRow("failure") << QString() << 0 << "error:other";
    }
    // The preloader holds every answer, so storing and titling must finish while the answer's row
    // is still not drawn.
    void anAnswerIsSavedOnTimeAndShownWhenReadyToDraw()
    {
        QFETCH(QString, answer);
        QFETCH(int, replyDelay);
        QFETCH(QString, shownRow);
        Harness &h = *m_harness;
        // The failure row queues a 500 error instead of an answer.
        h.fake().enqueue((answer.isEmpty() ? FakeReply::error(500, "INTERNAL", "down") : FakeReply::answer(answer))
                             .after(std::chrono::milliseconds(replyDelay)));
        // Every reply after the queued one is the title reply.
        h.fake().setDefaultReply(FakeReply::answer(Harness::titleReply("Held back", "other")));
        HeldPreloader preloader;
        auto session = ConversationSession::create(ChatMode::text(PromptType::tutor), h.network(), h.titles(),
                                                   h.store(), Harness::fast, preloader);
        session->start();
        QTRY_COMPARE_WITH_TIMEOUT(session->messages()->count(), 1, 10000);
        const QString greeting = Harness::rowDescriptions(*session->messages()).first();

        session->send("Solve it");
        QTRY_VERIFY_WITH_TIMEOUT(!h.onlyConversationId().isEmpty(), 10000);
        // The stored rows include the answer even though the preloader has not released it.
        QTRY_COMPARE_WITH_TIMEOUT(h.storedRows(h.onlyConversationId()),
                                  QStringList({greeting, "user:Solve it", shownRow}), 10000);
        if (answer.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(!session->isWaitingAnswer(), 10000);
            QVERIFY(preloader.answers.isEmpty());
            QCOMPARE(h.fake().requests().size(), 1); // no title after a failure
        } else {
            QCOMPARE(preloader.answers, QStringList{answer});
            // The title request left with the answer in its history.
            QVERIFY(h.fake().waitForRequests(2));
            QCOMPARE(Harness::requestType(h.fake().requests().at(1)), "ASK_ANYTHING");
            QCOMPARE(Harness::wireHistory(h.fake().requests().at(1)).mid(0, 2),
                     QStringList({"user: \"Solve it\"", "assistant: \"" + answer + "\""}));
            QTRY_COMPARE(h.store().fetchConversations().value().first().title, "Held back");
            // Meanwhile the loading row runs, and nothing slips in before the answer's row.
            QCOMPARE(Harness::rowDescriptions(*session->messages()).last(), QStringLiteral("loading"));
            QVERIFY(session->isWaitingAnswer());
            session->send("Too soon");
            // Waits twice the fast loading plus answer time. No third request may leave for "Too
            // soon".
            QTest::qWait(int((Harness::fast.loading + Harness::fast.answer).count()) * 2);
            QCOMPARE(h.fake().requests().size(), 2);
            // Releasing runs the held callback, which shows the row straight away, so the waiting
            // state ends at once.
            preloader.releaseAll();
            QVERIFY(!session->isWaitingAnswer());
        }
        // In every case "Too soon" never became a row.
        QCOMPARE(Harness::rowDescriptions(*session->messages()), QStringList({greeting, "user:Solve it", shownRow}));
    }

    // A scan chat shows its greeting at once, then the photo, the loading row and the answer on a
    // schedule. The photo comes after at least 600 ms, loading after 1100 and its removal after
    // 1400, and the request leaves no earlier than 600 ms.
    void scanChatTimings()
    {
        Harness &h = *m_harness;
        h.fake().enqueue(FakeReply::answer("Solved"));
        MessagesViewModel viewModel(ChatMode::scan(PromptType::scan, Harness::photo()), h.network(), h.titles(),
                                    h.store());
        RowClock clock(*viewModel.messages());
        const auto started = std::chrono::steady_clock::now();

        viewModel.start();
        QCOMPARE(clock.sequence(), QStringList{"assistant"}); // the greeting at once
        QTRY_VERIFY_WITH_TIMEOUT(!viewModel.isWaitingAnswer(), 10000);
        QCOMPARE(clock.sequence(), QStringList({"assistant", "image", "loading", "-loading", "assistant"}));
        QVERIFY(h.fake().waitForRequests(1));
        QVERIFY(millisecondsBetween(started, h.fake().requests().first().arrival) >= 600);
        QVERIFY(clock.at("image") >= 600);
        QVERIFY(clock.at("loading") >= 1100);
        QVERIFY(clock.at("-loading") >= 1400);
    }

    // A send before the greeting's delay has ended puts the question first and the greeting after
    // it, both on screen and in storage.
    void aMessageSentBeforeTheGreetingComesFirst()
    {
        Harness &h = *m_harness;
        h.fake().setDefaultReply(FakeReply::answer(Harness::titleReply("Early bird", "other")));
        MessagesViewModel viewModel(ChatMode::text(PromptType::tutor), h.network(), h.titles(), h.store());
        viewModel.start();
        viewModel.send("Before hello");
        QTRY_VERIFY_WITH_TIMEOUT(!viewModel.isWaitingAnswer(), 10000);
        const QString greeting = "assistant:" + PromptType(PromptType::tutor).greeting();
        const QString answer = "assistant:" + Harness::titleReply("Early bird", "other");
        QCOMPARE(Harness::rowDescriptions(*viewModel.messages()), QStringList({"user:Before hello", greeting, answer}));
        QTRY_COMPARE(h.storedRows(h.onlyConversationId()), QStringList({"user:Before hello", greeting, answer}));
    }

    // Only "one" is accepted. "two" and the photo arrive while the answer is awaited, are dropped
    // and never reach the history.
    void sendIsIgnoredWhileAnAnswerIsAwaited()
    {
        Harness &h = *m_harness;
        h.fake().enqueue(FakeReply::answer("First answer").after(300ms));
        h.fake().setDefaultReply(FakeReply::answer(Harness::titleReply("Title", "other")));
        MessagesViewModel viewModel(ChatMode::text(PromptType::essay), h.network(), h.titles(), h.store(),
                                    Harness::fast);
        viewModel.start();
        QTRY_COMPARE(viewModel.messages()->count(), 1);

        viewModel.send("one");
        viewModel.send("two");
        viewModel.send(Harness::photo());
        QTRY_VERIFY(!viewModel.isWaitingAnswer());
        const QStringList rows = Harness::rowDescriptions(*viewModel.messages()).mid(1);
        QCOMPARE(rows, QStringList({"user:one", "assistant:First answer"}));
        QVERIFY(h.fake().waitForRequests(2)); // the turn and the first save's title
        // The first request carried only "one".
        QCOMPARE(Harness::wireHistory(h.fake().requests().at(0)), QStringList{"user: \"one\""});

        // Once answered, the next turn carries an intact history.
        viewModel.send("three");
        QVERIFY(h.fake().waitForRequests(3));
        // Requests 0 and 2 are turns; request 1 is the title.
        QCOMPARE(Harness::wireHistory(h.fake().requests().at(2)),
                 QStringList({"user: \"one\"", "assistant: \"First answer\"", "user: \"three\""}));
    }

    // Texts sent before start, or while the scan's answer is pending, are dropped. The first
    // request's history has two entries.
    void aScanChatTakesNoTextBeforeItsAnswer()
    {
        Harness &h = *m_harness;
        h.fake().enqueue(FakeReply::answer("Photo answer"));
        MessagesViewModel viewModel(ChatMode::scan(PromptType::maths, Harness::photo()), h.network(), h.titles(),
                                    h.store(), Harness::fast);
        viewModel.send("too early"); // before start()
        viewModel.start();
        viewModel.send("still too early");
        QTRY_VERIFY(!viewModel.isWaitingAnswer());
        QCOMPARE(Harness::rowDescriptions(*viewModel.messages()).mid(1),
                 QStringList({"image 8x6", "assistant:Photo answer"}));
        QCOMPARE(Harness::wireHistory(h.fake().requests().first()).size(), 2);
    }

    void startWorksOncePerConversation_data()
    {
        QTest::addColumn<ChatMode>("mode");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<int>("requests");

        QTest::newRow("typed") << ChatMode::text(PromptType::tutor) << QStringList{"assistant"} << 0;
        QTest::newRow("scan") << ChatMode::scan(PromptType::scan, Harness::photo())
                              << QStringList({"assistant", "image", "assistant"}) << 2;
    }

    // Repeated start calls before, during and after the scan's sequence add no rows and send no
    // extra requests.
    void startWorksOncePerConversation()
    {
        QFETCH(ChatMode, mode);
        QFETCH(QStringList, kinds);
        QFETCH(int, requests);
        Harness &h = *m_harness;
        h.fake().setDefaultReply(FakeReply::answer(Harness::titleReply("Once", "math")));
        MessagesViewModel viewModel(mode, h.network(), h.titles(), h.store(), Harness::fast);

        viewModel.start();
        viewModel.start();
        QTest::qWait(60); // between the scan chat's greeting and its photo
        viewModel.start();
        QTRY_COMPARE(viewModel.messages()->count(), kinds.size());
        QTRY_VERIFY(!viewModel.isWaitingAnswer());
        QTRY_COMPARE(h.fake().requests().size(), requests); // one turn and one title at most
        viewModel.start();
        QTest::qWait(300);
        QStringList shown;
        for (const Message &row : viewModel.messages()->rows())
            shown << MessageListModel::kindName(row.kind());
        QCOMPARE(shown, kinds);
        QCOMPARE(h.fake().requests().size(), requests);
    }

    void pendingWorkFinishesAfterTheScreenCloses_data()
    {
        QTest::addColumn<QString>("closing");
        QTest::newRow("while the answer is awaited") << "answer";
        QTest::newRow("while the save is under way") << "save";
        QTest::newRow("while the title is awaited") << "title";
    }

    // Deletes the view model at one of three points. Its session must still store the answer and
    // the title, and its row model is freed only once that work is done.
    void pendingWorkFinishesAfterTheScreenCloses()
    {
        QFETCH(QString, closing);
        Harness &h = *m_harness;
        h.fake().enqueue(FakeReply::answer("Late answer").after(200ms));
        h.fake().enqueue(FakeReply::answer(Harness::titleReply("Closed chat", "math")).after(300ms));
        auto *viewModel = new MessagesViewModel(ChatMode::text(PromptType::tutor), h.network(), h.titles(),
                                                h.store(), Harness::fast);
        // A guarded pointer to the row model, so the test can see it freed after the view model is
        // deleted.
        QPointer<MessageListModel> rows = viewModel->messages();
        viewModel->start();
        QTRY_COMPARE(viewModel->messages()->count(), 1);
        const QString greeting = Harness::rowDescriptions(*viewModel->messages()).first();
        // Holding the store queues writes until release, so the screen closes part-way through the
        // save.
        if (closing == "save")
            h.store().hold();
        viewModel->send("Are you still there?");

        if (closing == "save") {
            QTRY_COMPARE(h.store().writeCount(Write::saveMessages), 1);
            QVERIFY(h.store().heldCount() >= 2);
        } else if (closing == "title") {
            QVERIFY(h.fake().waitForRequests(2));
            // The title request is out but not yet answered, since its reply is 300 ms late.
            QVERIFY(viewModel->needUpdateTitle());
        }
        delete viewModel;
        // Released only after deletion, so the held writes finish with no screen left.
        h.store().release();

        QTRY_COMPARE(h.storedRows(h.onlyConversationId()),
                     QStringList({greeting, "user:Are you still there?", "assistant:Late answer"}));
        QTRY_COMPARE(h.store().fetchConversations().value().first().title, "Closed chat");
        // The rows went with the session once its work was done.
        QTRY_VERIFY(rows.isNull());
    }

    // Two turns are sent while the store is held. The second turn's save must wait for the first
    // instead of issuing its own conversation insert.
    void savesRunOneAtATime()
    {
        Harness &h = *m_harness;
        h.fake().setDefaultReply(FakeReply::answer(Harness::titleReply("Two turns", "other")));
        MessagesViewModel viewModel(ChatMode::text(PromptType::tutor), h.network(), h.titles(), h.store(),
                                    Harness::fast);
        viewModel.start();
        QTRY_COMPARE(viewModel.messages()->count(), 1);

        h.store().hold();
        viewModel.send("one");
        QTRY_VERIFY(!viewModel.isWaitingAnswer());
        viewModel.send("two");
        QTRY_VERIFY(!viewModel.isWaitingAnswer());
        // The second turn's save waits for the first instead of inserting the conversation again.
        QCOMPARE(h.store().writeCount(Write::saveConversation), 1);
        QCOMPARE(h.store().writeCount(Write::saveMessages), 1);

        h.store().release();
        QTRY_VERIFY(!h.onlyConversationId().isEmpty());
        const QString id = h.onlyConversationId();
        // Five rows ordered 0 to 4: the greeting, "one", its answer, "two" and its answer.
        QTRY_COMPARE(h.storedOrders(id), QList<qint64>({0, 1, 2, 3, 4}));
        // The title request is made once writes have been released.
        QTRY_VERIFY(!viewModel.needUpdateTitle());
        QCOMPARE(h.storedRows(id).at(1), "user:one");
        QCOMPARE(h.storedRows(id).at(3), "user:two");
        QCOMPARE(h.store().writeCount(Write::saveConversation), 1);
    }

    void aFailedSaveIsRecordedAndWrittenByTheNext_data()
    {
        QTest::addColumn<Write>("failing");
        QTest::newRow("inserting the conversation") << Write::saveConversation;
        QTest::newRow("appending the rows") << Write::saveMessages;
    }

    // Makes the chosen write fail once. The failure must be reported exactly once, and the next
    // turn's save must write both turns.
    void aFailedSaveIsRecordedAndWrittenByTheNext()
    {
        QFETCH(Write, failing);
        Harness &h = *m_harness;
        HostedServiceRecords records;
        h.fake().setDefaultReply(FakeReply::answer(Harness::titleReply("Saved at last", "other")));
        MessagesViewModel viewModel(ChatMode::text(PromptType::tutor), h.network(), h.titles(), h.store(),
                                    Harness::fast);
        h.store().failNext(failing);
        viewModel.start();
        QTRY_COMPARE(viewModel.messages()->count(), 1);

        viewModel.send("first");
        // One report, from the session, carrying the store's error domain.
        QTRY_COMPARE(sessionReports(records), QStringList{ControllableDataStore::errorDomain});
        const QString storedId = h.onlyConversationId();
        // A failed insert leaves no conversation; a failed append leaves the conversation with no
        // rows.
        if (failing == Write::saveConversation)
            QVERIFY(storedId.isEmpty());
        else
            QCOMPARE(h.storedRows(storedId), QStringList());

        viewModel.send("second");
        QTRY_VERIFY(!h.onlyConversationId().isEmpty());
        const QString id = h.onlyConversationId();
        QTRY_COMPARE(h.storedOrders(id), QList<qint64>({0, 1, 2, 3, 4}));
        QCOMPARE(h.storedRows(id).at(1), "user:first");
        QCOMPARE(h.storedRows(id).at(3), "user:second");
        // The insert that worked is never repeated.
        QCOMPARE(h.store().writeCount(Write::saveConversation), failing == Write::saveConversation ? 2 : 1);
        // The first insert that works asks for the title.
        QTRY_COMPARE(h.store().fetchConversations().value().first().title, "Saved at last");
        QCOMPARE(sessionReports(records).size(), 1);
    }

    // A screen may hold the main thread for long as an answer appears (typesetting it).
    void theFirstSaveAndTheTitleLeaveWhileTheScreenHoldsTheMainThread()
    {
        // Every reply, for the turn and the title alike, is this title reply.
        CloudFunctionOnItsOwnThread cloud(FakeReply::answer(Harness::titleReply("On time", "other")));
        NetworkService network(cloud.configuration());
        TitleService titles(network);
        QTemporaryDir directory;
        const QString path = directory.filePath("VarloAI.sqlite");
        // A real SQLite store in a temporary directory, so storedMessageCount can read the file
        // without going through the store.
        CoreDataContainer store(false, path);
        MessagesViewModel viewModel(ChatMode::text(PromptType::tutor), network, titles, store, Harness::fast);

        qint64 rowsSavedMeanwhile = -1;
        QStringList requestsHeardMeanwhile;
        QObject screen;
        // When the answer row appears, this blocks the main thread for 1.5 s as a busy screen
        // might, then samples what was stored and heard in the meantime.
        connect(viewModel.messages(), &MessageListModel::rowsInserted, &screen,
                [&](const QModelIndex &, int, int last) {
                    // Only an assistant row at index 2 or later triggers the block; the greeting,
                    // the question and the loading row do not.
                    if (last < 2 || viewModel.messages()->rows().at(last).kind() != Message::Kind::assistant)
                        return;
                    QThread::msleep(1500);
                    rowsSavedMeanwhile = storedMessageCount(path);
                    requestsHeardMeanwhile = cloud.requestTypes();
                });

        viewModel.start();
        QTRY_COMPARE(viewModel.messages()->count(), 1);
        viewModel.send("Quick, before the screen gets busy");
        QTRY_VERIFY_WITH_TIMEOUT(!viewModel.isWaitingAnswer(), 10000);
        const auto storedTitle = [&store] {
            const auto conversations = store.fetchConversations();
            return conversations && conversations.value().size() == 1 ? conversations.value().first().title : QString();
        };
        QTRY_COMPARE(storedTitle(), "On time");

        // The greeting, the question and the answer were stored, and the title asked for, while the screen held on.
        QCOMPARE(rowsSavedMeanwhile, 3);
        QCOMPARE(requestsHeardMeanwhile.size(), 2);
        // Two different request types: the turn and the title.
        QVERIFY(requestsHeardMeanwhile.at(1) != requestsHeardMeanwhile.at(0));
    }

    // The store was sound when it opened; the damage is met by this chat's next save.
    void damageMetByASaveLosesNothingOfTheOpenChat_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::newRow("its conversation is lost") << "ConversationEntity";
        QTest::newRow("its saved rows are lost") << "MessageEntity";
    }

    // Damages the first page of the chosen table after a checkpoint and then sends again, so the
    // next save meets the damage. The file must be set aside as one corrupt copy, reported once
    // under SQLite, and the whole open chat rewritten under the same id.
    void damageMetByASaveLosesNothingOfTheOpenChat()
    {
        QFETCH(QString, tree);
        Harness &h = *m_harness;
        HostedServiceRecords records;
        h.fake().setDefaultReply(FakeReply::answer(Harness::titleReply("Survivor", "other")));
        MessagesViewModel viewModel(ChatMode::text(PromptType::tutor), h.network(), h.titles(), h.store(),
                                    Harness::fast);
        viewModel.start();
        QTRY_COMPARE(viewModel.messages()->count(), 1);
        viewModel.send("before the damage");
        QTRY_VERIFY(!h.onlyConversationId().isEmpty());
        const QString id = h.onlyConversationId();
        QTRY_COMPARE(h.storedOrders(id), QList<qint64>({0, 1, 2}));
        QTRY_COMPARE(h.store().fetchConversations().value().first().title, "Survivor");

        // The checkpoint moves the data into the main file, so the damage written below hits it.
        QVERIFY(StoreDamage::checkpoint(h.storePath()));
        QVERIFY(StoreDamage::overwritePages(h.storePath(), {StoreDamage::pagesOf(h.storePath(), tree).first()}));
        viewModel.send("after the damage");
        QTRY_VERIFY(!viewModel.isWaitingAnswer());

        const QStringList rows = Harness::rowDescriptions(*viewModel.messages());
        // Five rows: the greeting, two questions and two answers.
        QCOMPARE(rows.size(), 5);
        QTRY_COMPARE_WITH_TIMEOUT(h.storedRows(h.onlyConversationId()), rows, 10000);
        QCOMPARE(h.onlyConversationId(), id);
        QCOMPARE(h.storedOrders(id), QList<qint64>({0, 1, 2, 3, 4}));
        QCOMPARE(QDir(QFileInfo(h.storePath()).absolutePath()).entryList({"VarloAI.corrupt-*.sqlite"}).size(), 1);
        int damageReports = 0;
        for (const QJsonObject &report : records.crashReporter())
            damageReports += report.value("domain").toString() == "SQLite";
        QCOMPARE(damageReports, 1);

        // Later turns go on as usual.
        viewModel.send("later");
        // Seven rows after the third turn.
        QTRY_COMPARE(h.storedOrders(id), QList<qint64>({0, 1, 2, 3, 4, 5, 6}));
    }

    void aFailedTitleChangesNothing_data()
    {
        QTest::addColumn<bool>("storeFails");
        QTest::addColumn<int>("reports");
        QTest::newRow("title reply is not JSON") << false << 0;
        QTest::newRow("the store refuses the title") << true << 1;
    }

    // In a scan chat, the title fails either through a reply that is not JSON or through a store
    // that refuses the write. Either way the prompt type's default title and type stay in place,
    // and updateTitle tries again.
    void aFailedTitleChangesNothing()
    {
        QFETCH(bool, storeFails);
        QFETCH(int, reports);
        Harness &h = *m_harness;
        HostedServiceRecords records;
        h.fake().enqueue(FakeReply::answer("It is a quiz"));
        h.fake().enqueue(FakeReply::answer(storeFails ? Harness::titleReply("Quiz", "quiz") : "Quiz, I think"));
        if (storeFails)
            h.store().failNext(Write::updateConversation);
        MessagesViewModel viewModel(ChatMode::scan(PromptType::scan, Harness::photo()), h.network(), h.titles(),
                                    h.store(), Harness::fast);
        viewModel.start();
        QTRY_VERIFY(!viewModel.isWaitingAnswer());
        QVERIFY(h.fake().waitForRequests(2));
        // A refused store write is reported, so the test polls for it. A bad reply is not
        // reported, so a fixed wait shows that nothing arrives.
        if (storeFails)
            QTRY_COMPARE(sessionReports(records).size(), reports);
        else
            QTest::qWait(300);
        QCOMPARE(sessionReports(records).size(), reports);
        QVERIFY(viewModel.needUpdateTitle());
        QCOMPARE(viewModel.navigationTitle(), PromptType(PromptType::scan).title());
        QTRY_COMPARE(h.storedRows(h.onlyConversationId()).size(), 3);
        ConversationStorageModel stored = h.store().fetchConversations().value().first();
        QCOMPARE(stored.title, PromptType(PromptType::scan).title());
        QCOMPARE(stored.type, ConversationStorageModel::PromptType::scan);

        // Closing the screen tries again.
        h.fake().enqueue(FakeReply::answer(Harness::titleReply("Quiz", "quiz")));
        // The retry uses the newly queued reply, whose "quiz" category becomes the quizzes type.
        viewModel.updateTitle();
        QTRY_VERIFY(!viewModel.needUpdateTitle());
        QCOMPARE(viewModel.navigationTitle(), PromptType(PromptType::quizzes).title());
        stored = h.store().fetchConversations().value().first();
        QCOMPARE(stored.title, "Quiz");
        QCOMPARE(stored.type, ConversationStorageModel::PromptType::quizzes);
    }

private:
    std::unique_ptr<Harness> m_harness;
};

QTEST_MAIN(TestConversationSession)

} // namespace tst_ConversationSession

#include "tst_ConversationSession.moc"
