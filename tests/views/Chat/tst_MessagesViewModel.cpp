/*
 * Drives MessagesViewModel end to end against a ConversationHarness, which supplies a fake network
 * with queued replies and recorded requests, a title service and a controllable store. Each test
 * builds a view model for a ChatMode and calls start(), then send() or updateTitle(). It then
 * checks three things: the rows shown (as Harness::rowDescriptions strings), the requests the fake
 * received (as wireHistory lines) and what the store holds afterwards. Fake replies must be
 * enqueued before the call that consumes them, and in the order the view model asks: the turn's
 * answer first, then the title reply.
 */
#include "platform/UrlError.h"
#include "support/AwaitWrite.h"
#include "support/ConversationHarness.h"
#include "support/HostedServiceRecords.h"
#include "views/Chat/MessagesViewModel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

namespace tst_MessagesViewModel {

using namespace std::chrono_literals;
using Harness = ConversationHarness;

// Builds the description string expected for an assistant row, in the kind:text form that
// rowDescriptions output is compared against.
QString assistant(const QString &text)
{
    return QStringLiteral("assistant:") + text;
}

QString greetingOf(PromptType kind)
{
    // Gives the expected greeting row for a kind; it is compared as the first row after start().
    return assistant(kind.greeting());
}

QString quoted(const QString &text)
{
    // Wraps text in double quotes to match how wireHistory renders a message's text, as in user:
    // "What is 2+2?".
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The row description expected for an image row that carries Harness::photo().
const QString photoRow = QStringLiteral("image 8x6");

class TestMessagesViewModel : public QObject
{
    Q_OBJECT
private slots:
    // init and cleanup run around every test function and every data row. Each run therefore gets
    // its own fake replies, recorded requests and store contents.
    void init() { m_harness = std::make_unique<Harness>(); }
    void cleanup() { m_harness.reset(); }

    void freshViewModelByMode_data()
    {
        QTest::addColumn<ChatMode>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("waiting");

        // Only the tutor kind, whether typed or read, expects an empty navigation title, and only
        // a scan is waiting for an answer straight from construction.
        QTest::newRow("tutor") << ChatMode::text(PromptType::tutor) << QString() << false;
        QTest::newRow("essay") << ChatMode::text(PromptType::essay) << PromptType(PromptType::essay).title() << false;
        QTest::newRow("scan") << ChatMode::scan(PromptType::maths, Harness::photo())
                              << PromptType(PromptType::maths).title() << true;
        QTest::newRow("read tutor") << ChatMode::read({"c1", PromptType::tutor, "Stored"}) << QString() << false;
        QTest::newRow("read quiz") << ChatMode::read({"c1", PromptType::quizzes, "Stored"})
                                   << PromptType(PromptType::quizzes).title() << false;
    }

    void freshViewModelByMode()
    {
        QFETCH(ChatMode, mode);
        QFETCH(QString, title);
        QFETCH(bool, waiting);

        MessagesViewModel viewModel(mode, m_harness->network(), m_harness->titles(), m_harness->store());
        QCOMPARE(viewModel.navigationTitle(), title);
        QCOMPARE(viewModel.isWaitingAnswer(), waiting);
        QVERIFY(!viewModel.needUpdateTitle());
        QCOMPARE(viewModel.messages()->count(), 0);
        // Nothing is sent or read before start().
        QTest::qWait(100);
        QCOMPARE(viewModel.messages()->count(), 0);
        QVERIFY(m_harness->fake().requests().isEmpty());
    }

    void typedConversationEndToEnd()
    {
        Harness &h = *m_harness;
        // Enqueued in the order they are consumed: the turn's answer, then the reply to the title
        // request that the first save triggers.
        h.fake().enqueue(FakeReply::answer("4"));
        h.fake().enqueue(FakeReply::answer(Harness::titleReply("Adding two numbers", "math")));
        MessagesViewModel viewModel(ChatMode::text(PromptType::tutor), h.network(), h.titles(), h.store(),
                                    Harness::fast);
        QSignalSpy storeChanges(&h.store(), &DataStore::dataChanged);
        // Expected to change twice for one turn: on when the text is sent, off when the answer
        // arrives.
        QSignalSpy waitingChanges(&viewModel, &MessagesViewModel::isWaitingAnswerChanged);
        // Read as it changes: on loopback the title may come back before a poll sees the flag.
        QList<bool> titleNeeds;
        connect(&viewModel, &MessagesViewModel::needUpdateTitleChanged, this,
                [&] { titleNeeds.append(viewModel.needUpdateTitle()); });
        const QString greeting = greetingOf(PromptType::tutor);

        viewModel.start();
        QCOMPARE(viewModel.messages()->count(), 0);
        // The greeting is added asynchronously after start(); the count is still 0 right after the
        // call.
        QTRY_COMPARE(Harness::rowDescriptions(*viewModel.messages()), QStringList{greeting});

        viewModel.send("What is 2+2?");
        // Both the waiting flag and the user's row are set synchronously inside send(), before any
        // reply.
        QVERIFY(viewModel.isWaitingAnswer());
        QCOMPARE(Harness::rowDescriptions(*viewModel.messages()), QStringList({greeting, "user:What is 2+2?"}));
        QTRY_VERIFY(!viewModel.isWaitingAnswer());
        QCOMPARE(waitingChanges.count(), 2);
        QCOMPARE(Harness::rowDescriptions(*viewModel.messages()),
                 QStringList({greeting, "user:What is 2+2?", assistant("4")}));
        // The first value recorded by the slot must be true: the first saved turn asks for a
        // title.
        QCOMPARE(titleNeeds.value(0), true);

        // The greeting never goes with a request; the first save asks for a title.
        QVERIFY(h.fake().waitForRequests(2));
        const RecordedRequest &turn = h.fake().requests().at(0);
        QVERIFY2(turn.problems.isEmpty(), qPrintable(turn.problems.join('\n')));
        // Request 0 is the turn itself, and its history holds only the user's text, without the
        // greeting.
        QCOMPARE(Harness::wireHistory(turn), QStringList{"user: \"What is 2+2?\""});
        QCOMPARE(Harness::requestType(turn), "TUTOR");
        const RecordedRequest &title = h.fake().requests().at(1);
        QCOMPARE(Harness::wireHistory(title), QStringList({"user: \"What is 2+2?\"", "assistant: \"4\"",
                                                           "user: " + quoted(TitleService::instruction())}));
        QCOMPARE(Harness::requestType(title), "ASK_ANYTHING");

        QTRY_VERIFY(!viewModel.needUpdateTitle());
        QCOMPARE(viewModel.navigationTitle(), QString()); // the tutor chat keeps its empty title
        QTRY_COMPARE(storeChanges.count(), 2);            // the rows, then the title
        const QString id = h.onlyConversationId();
        QVERIFY(!id.isEmpty());
        const ConversationStorageModel stored = h.store().fetchConversations().value().first();
        QCOMPARE(stored.title, "Adding two numbers");
        QCOMPARE(stored.type, ConversationStorageModel::PromptType::tutor); // only scan chats are re-kinded
        QCOMPARE(h.storedRows(id), QStringList({greeting, "user:What is 2+2?", assistant("4")}));
        // Orders run 0, 1, 2 in the order the rows were shown; the greeting is stored as well, at
        // order 0.
        QCOMPARE(h.storedOrders(id), QList<qint64>({0, 1, 2}));

        // The next turn carries the whole history, saves only its own rows and asks for no title.
        h.fake().enqueue(FakeReply::answer("6"));
        viewModel.send("And 3+3?");
        // The second turn appends orders 3 and 4 after the existing ones instead of rewriting the
        // first three.
        QTRY_COMPARE(h.storedOrders(id), QList<qint64>({0, 1, 2, 3, 4}));
        QCOMPARE(h.storedRows(id), QStringList({greeting, "user:What is 2+2?", assistant("4"),
                                                "user:And 3+3?", assistant("6")}));
        QCOMPARE(h.fake().requests().size(), 3);
        QCOMPARE(Harness::wireHistory(h.fake().requests().at(2)),
                 QStringList({"user: \"What is 2+2?\"", "assistant: \"4\"", "user: \"And 3+3?\""}));
        // The title need is raised again by the second turn, but no title request is sent for it
        // (still three requests); updateTitle() sends it later.
        QVERIFY(viewModel.needUpdateTitle());
        // The commit is announced on a later turn than the rows can be read.
        QTRY_COMPARE(storeChanges.count(), 3);

        // Closing the screen retitles.
        h.fake().enqueue(FakeReply::answer(Harness::titleReply("Small sums", "math")));
        viewModel.updateTitle();
        QTRY_VERIFY(!viewModel.needUpdateTitle());
        QCOMPARE(h.store().fetchConversations().value().first().title, "Small sums");
        // The retitle request has 5 lines: two user texts, two answers and the instruction, with
        // no greeting.
        QCOMPARE(Harness::wireHistory(h.fake().requests().at(3)).size(), 5);
        QCOMPARE(storeChanges.count(), 4);
        // The conversation record is created once; the later rows and both titles reach the store
        // through other writes.
        QCOMPARE(h.store().writeCount(ControllableDataStore::Write::saveConversation), 1);
    }

    void photoConversationEndToEnd_data()
    {
        QTest::addColumn<PromptType>("kind");
        QTest::addColumn<QString>("category");
        QTest::addColumn<PromptType>("storedKind");

        // Only a scan is re-kinded, and only when the category equals a kind's raw string. So
        // "quiz" and "chemistry" change the kind, while "poetry", the case name "quizzes" and any
        // category on a maths chat keep it.
        QTest::newRow("scan named a quiz") << PromptType(PromptType::scan) << "quiz" << PromptType(PromptType::quizzes);
        QTest::newRow("scan named chemistry") << PromptType(PromptType::scan) << "chemistry"
                                              << PromptType(PromptType::chemistry);
        QTest::newRow("maths stays maths") << PromptType(PromptType::maths) << "quiz" << PromptType(PromptType::maths);
        QTest::newRow("scan with no kind's name") << PromptType(PromptType::scan) << "poetry"
                                                  << PromptType(PromptType::scan);
        QTest::newRow("scan with a case name, not a raw string") << PromptType(PromptType::scan) << "quizzes"
                                                                 << PromptType(PromptType::scan);
    }

    void photoConversationEndToEnd()
    {
        QFETCH(PromptType, kind);
        QFETCH(QString, category);
        QFETCH(PromptType, storedKind);
        Harness &h = *m_harness;
        h.fake().enqueue(FakeReply::answer("x = 3"));
        h.fake().enqueue(FakeReply::answer(Harness::titleReply("Linear equation", category)));
        MessagesViewModel viewModel(ChatMode::scan(kind, Harness::photo()), h.network(), h.titles(), h.store(),
                                    Harness::fast);
        QSignalSpy titleChanges(&viewModel, &MessagesViewModel::navigationTitleChanged);
        const QString greeting = greetingOf(kind);

        viewModel.start();
        // For a photo chat, start() adds the greeting at once (no QTRY) and is already waiting for
        // the answer.
        QCOMPARE(Harness::rowDescriptions(*viewModel.messages()), QStringList{greeting});
        QVERIFY(viewModel.isWaitingAnswer());
        QTRY_VERIFY(!viewModel.isWaitingAnswer());
        QCOMPARE(Harness::rowDescriptions(*viewModel.messages()),
                 QStringList({greeting, photoRow, assistant("x = 3")}));
        const QModelIndex photoIndex = viewModel.messages()->index(1);
        // The row's ImageRole returns the same image that was passed in the ChatMode.
        QCOMPARE(photoIndex.data(MessageListModel::ImageRole).value<QImage>(), Harness::photo());

        // The greeting leads the history of a photo chat; the photo goes as its own message, as maths.
        QVERIFY(h.fake().waitForRequests(2));
        const RecordedRequest &turn = h.fake().requests().at(0);
        QVERIFY2(turn.problems.isEmpty(), qPrintable(turn.problems.join('\n')));
        // Unlike a typed chat, the greeting leads the history here, and the photo goes as a user
        // message with empty text plus an image. Both scan and maths send the MATH type.
        QCOMPARE(Harness::wireHistory(turn), QStringList({"assistant: " + quoted(PromptType(kind).greeting()),
                                                          "user: \"\" [image]"}));
        QCOMPARE(Harness::requestType(turn), "MATH");
        QCOMPARE(Harness::wireHistory(h.fake().requests().at(1)),
                 QStringList({"assistant: " + quoted(PromptType(kind).greeting()), "user: \"\" [image]",
                              "assistant: \"x = 3\"", "user: " + quoted(TitleService::instruction())}));

        QTRY_VERIFY(!viewModel.needUpdateTitle());
        QCOMPARE(viewModel.navigationTitle(), storedKind.title());
        // navigationTitleChanged fires once only when the title reply re-kinds the chat; otherwise
        // it never fires.
        QCOMPARE(titleChanges.count(), storedKind == kind ? 0 : 1);
        const QString id = h.onlyConversationId();
        const ConversationStorageModel stored = h.store().fetchConversations().value().first();
        QCOMPARE(stored.title, "Linear equation");
        QCOMPARE(stored.type, storedType(storedKind));
        QCOMPARE(h.storedRows(id), QStringList({greeting, photoRow, assistant("x = 3")}));
        QCOMPARE(h.storedOrders(id), QList<qint64>({0, 1, 2}));
        const QImage storedPhoto = h.store().fetchMessages(id).value().at(1).contetn.image();
        // The stored image is converted to RGB32 before comparing, so a change of pixel format in
        // storage does not fail the test.
        QCOMPARE(storedPhoto.convertToFormat(QImage::Format_RGB32), Harness::photo());
    }

    void failureRows_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<ErrorNotification>("notice");

        // Offline rows never enqueue their reply (see the check before enqueue), so an empty
        // FakeReply fills that column.
        const FakeReply unused;
        QTest::newRow("text offline") << true << unused << false << ErrorNotification(ErrorNotification::offline);
        QTest::newRow("photo offline") << true << unused << true << ErrorNotification(ErrorNotification::offline);
        QTest::newRow("text function error") << false << FakeReply::error(500, "INTERNAL", "INTERNAL") << false
                                             << ErrorNotification(ErrorNotification::other);
        QTest::newRow("photo with no choices") << false << FakeReply::choices({}) << true
                                               << ErrorNotification(ErrorNotification::other);
        QTest::newRow("text reply not a reply") << false << FakeReply::raw(200, "<html>busy</html>") << false
                                                << ErrorNotification(ErrorNotification::other);
        // Sent once: the function may have run, and is billed, for it.
        QTest::newRow("text connection dropped") << false << FakeReply::dropped() << false
                                                 << ErrorNotification(ErrorNotification::other);
    }

    void failureRows()
    {
        QFETCH(bool, offline);
        QFETCH(FakeReply, reply);
        QFETCH(bool, photo);
        QFETCH(ErrorNotification, notice);
        Harness &h = *m_harness;
        // The offline switch is set before the view model exists and before anything is enqueued,
        // so the first send finds the network already down.
        h.network().setOffline(offline);
        if (!offline)
            h.fake().enqueue(reply);
        MessagesViewModel viewModel(ChatMode::text(PromptType::essay), h.network(), h.titles(), h.store(),
                                    Harness::fast);
        viewModel.start();
        QTRY_COMPARE(viewModel.messages()->count(), 1);
        const QString greeting = Harness::rowDescriptions(*viewModel.messages()).first();
        const QString sentRow = photo ? photoRow : QStringLiteral("user:first try");

        if (photo)
            viewModel.send(Harness::photo());
        else
            viewModel.send("first try");
        // A longer timeout than QTRY's default, since a dropped connection or a non-JSON reply can
        // take longer to end in failure.
        QTRY_VERIFY_WITH_TIMEOUT(!viewModel.isWaitingAnswer(), 30000);
        // Offline maps to "error:offline"; every other notice in the data is expected as
        // "error:other".
        const QString errorRow = notice == ErrorNotification::offline ? "error:offline" : "error:other";
        QCOMPARE(Harness::rowDescriptions(*viewModel.messages()), QStringList({greeting, sentRow, errorRow}));
        const QModelIndex errorIndex = viewModel.messages()->index(2);
        QCOMPARE(errorIndex.data(MessageListModel::KindRole).toString(), "error");
        QCOMPARE(errorIndex.data(MessageListModel::NotificationRole).toInt(), int(notice.rawValue()));
        // A row that is not an error reports -1 for NotificationRole; only the error row carries
        // the notice's raw value.
        QCOMPARE(viewModel.messages()->index(1).data(MessageListModel::NotificationRole).toInt(), -1);
        QVERIFY(!viewModel.needUpdateTitle());

        // The failed turn is saved, and no title is asked for after a failure.
        QTRY_VERIFY(!h.onlyConversationId().isEmpty());
        const QString id = h.onlyConversationId();
        QTRY_COMPARE(h.storedRows(id), QStringList({greeting, sentRow, errorRow}));
        QCOMPARE(h.store().fetchConversations().value().first().title, PromptType(PromptType::essay).title());
        const qsizetype requestsBefore = h.fake().requests().size();
        // Offline sends nothing, so 0 requests; every other case reaches the fake exactly once.
        QCOMPARE(requestsBefore, offline ? 0 : 1);

        // Back online: a failed text is not sent again, a failed photo is.
        h.network().setOffline(false);
        h.fake().enqueue(FakeReply::answer("Here you go"));
        // The second send picks up the reply enqueued just before it. The recorded history leaves
        // out the error row and the failed text, but keeps a failed photo.
        viewModel.send("second try");
        QTRY_VERIFY(!viewModel.isWaitingAnswer());
        QVERIFY(h.fake().waitForRequests(requestsBefore + 1));
        const RecordedRequest &next = h.fake().requests().at(requestsBefore);
        QStringList expected;
        if (photo)
            expected << "user: \"\" [image]";
        expected << "user: \"second try\"";
        QCOMPARE(Harness::wireHistory(next), expected);
        // The essay chat's type is sent on the retry as on the first try.
        QCOMPARE(Harness::requestType(next), "ESSAY");
        QTRY_COMPARE(h.storedOrders(id), QList<qint64>({0, 1, 2, 3, 4}));
        QCOMPARE(h.storedRows(id),
                 QStringList({greeting, sentRow, errorRow, "user:second try", assistant("Here you go")}));
    }

    void readModeShowsTheStoredRows_data()
    {
        QTest::addColumn<bool>("readFails");
        QTest::newRow("stored rows") << false;
        QTest::newRow("unreadable") << true;
    }

    void readModeShowsTheStoredRows()
    {
        QFETCH(bool, readFails);
        Harness &h = *m_harness;
        HostedServiceRecords records;
        const QString id = QStringLiteral("B1C2D3");
        // Two planting writes store a maths conversation of six messages, including both error
        // kinds and an image, at orders 0 to 5, so that read mode must map each stored kind back
        // to a row.
        plant(ConversationStorageModel{id, QDateTime::currentDateTime(), "Fractions", storedType(PromptType::maths)},
              {{"m0", 0, MessageStorageModel::Contetn::assistant("Send me a photo")},
               {"m1", 1, MessageStorageModel::Contetn::image(Harness::photo())},
               {"m2", 2, MessageStorageModel::Contetn::error(ErrorNotification::offline)},
               {"m3", 3, MessageStorageModel::Contetn::user("1/2 + 1/3?")},
               {"m4", 4, MessageStorageModel::Contetn::assistant("5/6")},
               {"m5", 5, MessageStorageModel::Contetn::error(ErrorNotification::other)}});
        // When reads fail, fetching this conversation's messages fails, while the planted
        // conversation record is left as it is.
        h.store().setMessageReadsFail(readFails);

        MessagesViewModel viewModel(ChatMode::read({id, PromptType::maths, "Fractions"}), h.network(), h.titles(),
                                    h.store(), Harness::fast);
        viewModel.start();
        const QStringList expected = readFails ? QStringList()
                                               : QStringList({assistant("Send me a photo"), photoRow, "error:offline",
                                                              "user:1/2 + 1/3?", assistant("5/6"), "error:other"});
        // The rows come at once, when their answers are ready to draw; a failed read ends with none.
        QTRY_VERIFY(!viewModel.isPreparingRows());
        QCOMPARE(Harness::rowDescriptions(*viewModel.messages()), expected);
        // One crash report is expected for a failed read, carrying the store's error domain; none
        // is expected on success.
        QCOMPARE(records.crashReporter().size(), readFails ? 1 : 0);
        if (readFails)
            QCOMPARE(records.crashReporter().first().value("domain").toString(), ControllableDataStore::errorDomain);

        // A read chat sends, saves and repeats nothing.
        viewModel.start();
        QTest::qWait(200);
        QCOMPARE(Harness::rowDescriptions(*viewModel.messages()), expected);
        QVERIFY(h.fake().requests().isEmpty());
        QCOMPARE(h.store().writes().size(), 2); // the two planting writes
        QCOMPARE(viewModel.navigationTitle(), PromptType(PromptType::maths).title());
    }

    // The chat is closed after its messages were read but before they came
    // to it: they go with it, quietly.
    void aReadChatClosedBeforeItsRowsComeTakesThemNowhere()
    {
        Harness &h = *m_harness;
        HostedServiceRecords records;
        const QString id = QStringLiteral("C4D5");
        plant(ConversationStorageModel{id, QDateTime::currentDateTime(), "Fractions", storedType(PromptType::maths)},
              {{"m0", 0, MessageStorageModel::Contetn::user("1/2 + 1/3?")}});
        // Held in a unique_ptr so it can be destroyed at a chosen moment while its read is still
        // in flight.
        auto viewModel = std::make_unique<MessagesViewModel>(ChatMode::read({id, PromptType::maths, "Fractions"}),
                                                             h.network(), h.titles(), h.store(), Harness::fast);
        viewModel->start();
        // The read ends and hands its rows over while the main thread is busy.
        QThread::msleep(300);
        // The view model is destroyed before the queued handover runs. The qWait then lets that
        // handover run against a view model that no longer exists, and no crash report may follow.
        viewModel.reset();
        QTest::qWait(100);
        QVERIFY(records.crashReporter().isEmpty());
    }

    void theScreenDrivesItFromQml()
    {
        Harness &h = *m_harness;
        // Three replies in the order they are used: the typed answer, the title reply after the
        // first save, then the answer to the photo.
        h.fake().enqueue(FakeReply::answer("Hello from the tutor"));
        h.fake().enqueue(FakeReply::answer(Harness::titleReply("Greetings", "other")));
        h.fake().enqueue(FakeReply::answer("Got the photo"));
        MessagesViewModel viewModel(ChatMode::text(PromptType::other), h.network(), h.titles(), h.store(),
                                    Harness::fast);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The QML item exposes the view model's properties and wraps start() and both send
        // overloads as functions. Its Repeater reads the kind, text and notification roles from
        // the messages model.
        component.setData(R"(
            import QtQuick
            import Varlo
            Item {
                required property MessagesViewModel viewModel
                readonly property string title: viewModel.navigationTitle
                readonly property bool waiting: viewModel.isWaitingAnswer
                readonly property bool needsTitle: viewModel.needUpdateTitle
                Repeater {
                    id: rows
                    model: viewModel.messages
                    delegate: Item {
                        required property string kind
                        required property string text
                        required property int notification
                    }
                }
                function open() { viewModel.start() }
                function ask(text) { viewModel.send(text) }
                function attach(photo) { viewModel.send(photo) }
                function shown() {
                    const out = []
                    for (let i = 0; i < rows.count; ++i)
                        out.push(rows.itemAt(i).kind + ":" + rows.itemAt(i).text)
                    return out
                }
            }
        )",
                          QUrl());
        // createWithInitialProperties fills the required viewModel property at creation; without
        // it the component would fail, and errorString explains why.
        std::unique_ptr<QObject> screen(
            component.createWithInitialProperties({{"viewModel", QVariant::fromValue(&viewModel)}}));
        QVERIFY2(screen, qPrintable(component.errorString()));
        QCOMPARE(screen->property("title").toString(), PromptType(PromptType::other).title());

        QMetaObject::invokeMethod(screen.get(), "open");
        QTRY_COMPARE(viewModel.messages()->count(), 1);
        // Arguments go as QVariant because the untyped QML function parameters take var values.
        // send() then picks the text or photo overload from what QML passes.
        QMetaObject::invokeMethod(screen.get(), "ask", Q_ARG(QVariant, "Hi there"));
        QVERIFY(screen->property("waiting").toBool());
        QTRY_VERIFY(!screen->property("waiting").toBool());
        // Checked right after the answer and then waited on, so both the raised and the cleared
        // title need are seen through the QML binding.
        QVERIFY(screen->property("needsTitle").toBool());
        QTRY_VERIFY(!screen->property("needsTitle").toBool());

        QMetaObject::invokeMethod(screen.get(), "attach", Q_ARG(QVariant, QVariant(Harness::photo())));
        QVERIFY(screen->property("waiting").toBool());
        QTRY_VERIFY(!screen->property("waiting").toBool());
        QVariant shown;
        QMetaObject::invokeMethod(screen.get(), "shown", Q_RETURN_ARG(QVariant, shown));
        const QStringList kinds = shown.toStringList();
        QCOMPARE(kinds.size(), 5);
        // The first row is the greeting, which is left out of this check. The image row's text is
        // empty, so it shows as "image:".
        QCOMPARE(kinds.mid(1), QStringList({"user:Hi there", "assistant:Hello from the tutor", "image:",
                                            "assistant:Got the photo"}));
        // The first request uses the other kind's ASK_ANYTHING type; the photo turn goes as MATH.
        QCOMPARE(Harness::requestType(h.fake().requests().at(0)), "ASK_ANYTHING");
        QCOMPARE(Harness::requestType(h.fake().requests().last()), "MATH");
    }

private:
    // Stores a conversation and its messages directly, as an earlier session would have.
    void plant(const ConversationStorageModel &conversation, const QList<MessageStorageModel> &messages)
    {
        ControllableDataStore &store = m_harness->store();
        // Each write must give std::nullopt from awaitWrite before going on, so a failed planting
        // write fails the test at that point. The conversation is saved before its messages.
        QCOMPARE(awaitWrite([&](QObject *context, DataStore::Completion done) {
                     store.saveConversation(conversation, context, std::move(done));
                 }),
                 std::nullopt);
        QCOMPARE(awaitWrite([&](QObject *context, DataStore::Completion done) {
                     store.saveMessages(messages, conversation.id, context, std::move(done));
                 }),
                 std::nullopt);
    }

    // Created in init() and reset in cleanup(), so it is live only while a test function runs.
    std::unique_ptr<Harness> m_harness;
};

QTEST_MAIN(TestMessagesViewModel)

} // namespace tst_MessagesViewModel

#include "tst_MessagesViewModel.moc"
