#include "app/Dependencies.h"
#include "services/DataStore/CoreDataError.h"
#include "services/DataStore/DataStore.h"
#include "support/AlertDimming.h"
#include "support/AppHarness.h"
#include "support/HistorySteps.h"
#include "support/ItemTree.h"
#include "support/RatingPromptSteps.h"
#include "support/SampleAnswers.h"
#include "support/SheetDetents.h"
#include "support/UserInput.h"
#include "views/Chat/MessageListModel.h"
#include "views/Chat/MessagesViewModel.h"
#include "views/Root/RootNavigation.h"
#include "views/Root/RootViewModel.h"
#include "views/Type/TypeViewModel.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTest>

namespace tst_ChatInApp {

// 51 words or more: a preview that opens the detailed answer.
const QString titledPhotosynthesis = QStringLiteral("Title: Photosynthesis\n") + SampleAnswers::photosynthesis;

const QString titleReply = QStringLiteral(R"({"title": "Circles", "category": "math"})");

bool isTitleRequest(const RecordedRequest &request)
{
    return request.body.contains("Generate the short title");
}

qsizetype titleRequests(AppHarness &app)
{
    return std::count_if(app.cloudFunction().requests().cbegin(), app.cloudFunction().requests().cend(),
                         isTitleRequest);
}

QList<ConversationStorageModel> storedConversations(AppHarness &app)
{
    return app.delegate().dependencies().dataStore().fetchConversations().value();
}

QStringList storedTitles(AppHarness &app)
{
    QStringList titles;
    for (const ConversationStorageModel &conversation : storedConversations(app))
        titles << conversation.title;
    return titles;
}

// The stored messages' texts, oldest first; an image or a notice as "".
QStringList storedTexts(AppHarness &app, const QString &conversationId)
{
    QStringList texts;
    const QList<MessageStorageModel> messages =
        app.delegate().dependencies().dataStore().fetchMessages(conversationId).value();
    for (const MessageStorageModel &message : messages)
        texts << message.contetn.text();
    return texts;
}

// Items made from the QML document `type` that are on screen or hidden anywhere below `item`.
QList<QQuickItem *> built(QQuickItem *item, const QString &type)
{
    return ItemTree::all(item, [&](QQuickItem *made) {
        return QString::fromLatin1(made->metaObject()->className()).startsWith(type + QStringLiteral("_QMLTYPE_"));
    });
}

int builtCount(QQuickItem *item, const QString &type)
{
    return int(built(item, type).size());
}

// Chats as the student holds them: in the tutor tab of the real root view,
// typed into and tapped with the mouse, answered by the fake cloud function.
class TestChatInApp : public QObject
{
    Q_OBJECT

    static bool launchToTutor(AppHarness &app)
    {
        if (!app.launchToTabs())
            return false;
        return UserInput::tap(app.window(), app.item(QStringLiteral("tab-tutor")));
    }

    static MessagesViewModel *tutorMessages(AppHarness &app)
    {
        return app.screen(QStringLiteral("tutorHost"))->property("messagesViewModel").value<MessagesViewModel *>();
    }

    // Types the question into the chat's input row and taps send; waits for the answer.
    static bool ask(AppHarness &app, const QString &question, const QString &host = QStringLiteral("tutorHost"))
    {
        QQuickItem *tutor = app.screen(host);
        auto *messages = tutor->property("messagesViewModel").value<MessagesViewModel *>();
        const qsizetype before = app.cloudFunction().requests().size();
        if (!QTest::qWaitFor([messages] { return messages->messages()->count() > 0; }, 3000))
            return false;
        if (!UserInput::tap(app.window(), ItemTree::shownNamed(tutor, QStringLiteral("inputField"))))
            return false;
        UserInput::type(app.window(), question);
        if (!UserInput::tap(app.window(), ItemTree::shownNamed(tutor, QStringLiteral("sendButton"))))
            return false;
        return app.cloudFunction().waitForRequests(before + 1)
            && QTest::qWaitFor([messages] { return !messages->isWaitingAnswer(); }, 10000)
            && messages->messages()->rows().constLast().kind() == Message::Kind::assistant;
    }

    static QQuickItem *dialogAction(AppHarness &app, const QString &dialogName)
    {
        QQuickItem *tutor = app.screen(QStringLiteral("tutorHost"));
        QObject *dialog = tutor->findChild<QObject *>(dialogName);
        return dialog ? dialog->findChild<QQuickItem *>(QStringLiteral("dialogAction")) : nullptr;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    // Leaving the tutor tab and coming back keeps the conversation and asks
    // for no title; replacing the chat through the new-chat dialog asks once.
    void tutorTitleIsAskedOnlyWhenTheChatIsReplaced()
    {
        AppHarness app;
        app.cloudFunction().enqueue(FakeReply::answer(SampleAnswers::plainCard));
        app.cloudFunction().enqueue(FakeReply::answer(titleReply));
        app.cloudFunction().enqueue(FakeReply::answer(SampleAnswers::plainCard));
        app.cloudFunction().setDefaultReply(FakeReply::answer(titleReply));
        QVERIFY(launchToTutor(app));
        // The first answer is titled as soon as it is stored.
        QVERIFY(ask(app, QStringLiteral("How big is a circle?")));
        QTRY_COMPARE(titleRequests(app), 1);
        QTRY_VERIFY(!tutorMessages(app)->needUpdateTitle());
        // A later answer leaves the title to be asked for when the chat goes.
        QVERIFY(ask(app, QStringLiteral("And of radius 3?")));
        QVERIFY(tutorMessages(app)->needUpdateTitle());
        const qsizetype asked = titleRequests(app);
        QPointer<QQuickItem> tutor = app.screen(QStringLiteral("tutorHost"));
        QVERIFY(closeRatingPrompt(app, tutor));

        for (const char *tab : {"tab-history", "tab-tutor", "tab-type", "tab-settings", "tab-tutor"})
            QVERIFY(UserInput::tap(app.window(), app.item(QString::fromLatin1(tab))));
        QTest::qWait(500);
        QCOMPARE(titleRequests(app), asked);
        QCOMPARE(app.screen(QStringLiteral("tutorHost")), tutor.data());

        // The dialog dims the screen behind it as an alert does.
        const QPoint corner(8, 8);
        const QColor undimmed = app.window()->grabWindow().pixelColor(corner);
        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(tutor, QStringLiteral("newChatButton"))));
        QTRY_VERIFY(dialogAction(app, QStringLiteral("newChatDialog")) && dialogAction(app, QStringLiteral("newChatDialog"))->isVisible());
        // The dialog's opening transition ends, and the frame after it is drawn.
        QTRY_VERIFY(tutor->findChild<QObject *>(QStringLiteral("newChatDialog"))->property("opened").toBool());
        QVERIFY(UserInput::waitForDrawn(app.window()));
        const QString dimming = AlertDimming::fault(undimmed, app.window()->grabWindow().pixelColor(corner),
                                                    app.viewModel()->colorSchemeName() == QStringLiteral("dark"));
        QVERIFY2(dimming.isEmpty(), qPrintable(dimming));
        QVERIFY(UserInput::tap(app.window(), dialogAction(app, QStringLiteral("newChatDialog"))));
        QTRY_VERIFY(!tutor);
        QTRY_COMPARE(titleRequests(app), asked + 1);
        QTest::qWait(300);
        QCOMPARE(titleRequests(app), asked + 1);
    }

    // A chat sheet asks for its title when the student closes it after a
    // later answer, once. While the first answer's title is still on its way,
    // the close asks only after a newer answer, and the late title is stored.
    void closedChatSheetAsksForItsTitleOnce_data()
    {
        QTest::addColumn<int>("titleDelay"); // ms the first title takes to come
        QTest::addColumn<bool>("answeredAgain");
        QTest::addColumn<int>("titlesAsked");
        QTest::newRow("title come, an answer since") << 0 << true << 2;
        QTest::newRow("title on its way, no answer since") << 5000 << false << 1;
        QTest::newRow("title on its way, an answer since") << 5000 << true << 2;
    }
    void closedChatSheetAsksForItsTitleOnce()
    {
        QFETCH(int, titleDelay);
        QFETCH(bool, answeredAgain);
        QFETCH(int, titlesAsked);
        AppHarness app;
        app.cloudFunction().enqueue(FakeReply::answer(SampleAnswers::plainCard));
        app.cloudFunction().enqueue(FakeReply::answer(titleReply).after(std::chrono::milliseconds(titleDelay)));
        app.cloudFunction().enqueue(FakeReply::answer(SampleAnswers::plainCard));
        app.cloudFunction().setDefaultReply(FakeReply::answer(titleReply));
        QVERIFY(app.launchToTabs());
        QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tile_%1").arg(TypeViewModel::Essay))));
        QTRY_VERIFY(app.screen(QStringLiteral("chatSheet")));
        QVERIFY(ask(app, QStringLiteral("An essay on rivers"), QStringLiteral("chatSheet")));
        QTRY_COMPARE(titleRequests(app), 1);
        if (answeredAgain) {
            QVERIFY(ask(app, QStringLiteral("Shorter, please"), QStringLiteral("chatSheet")));
            QVERIFY(closeRatingPrompt(app, app.screen(QStringLiteral("chatSheet"))));
            QTest::qWait(300);
            QCOMPARE(titleRequests(app), 1);
        }

        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(app.screen(QStringLiteral("chatSheet")), QStringLiteral("closeButton"))));
        QTRY_VERIFY(!app.screen(QStringLiteral("chatSheet")));
        QTRY_COMPARE(titleRequests(app), titlesAsked);
        QTRY_COMPARE_WITH_TIMEOUT(storedTitles(app), QStringList{"Circles"}, 8000);
        QTest::qWait(300);
        QCOMPARE(titleRequests(app), titlesAsked);
    }

    // The student deletes the open tutor chat in the history and chats on:
    // what follows is stored as a new conversation, and nothing fails.
    void chattingOnAfterTheOpenChatIsDeletedStoresANewConversation()
    {
        AppHarness app;
        app.cloudFunction().setDefaultReply(FakeReply::answer(titleReply));
        app.cloudFunction().enqueue(FakeReply::answer(QStringLiteral("Pi r squared.")));
        QVERIFY(launchToTutor(app));
        QVERIFY(ask(app, QStringLiteral("How big is a circle?")));
        QTRY_COMPARE(storedConversations(app).size(), 1);
        const QString deleted = storedConversations(app).constFirst().id;

        QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tab-history"))));
        QTRY_VERIFY(app.item(QStringLiteral("historyRow-") + deleted));
        QVERIFY(swipeToDelete(app, deleted));
        QTRY_VERIFY(storedConversations(app).isEmpty());
        QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tab-tutor"))));

        app.cloudFunction().enqueue(FakeReply::answer(QStringLiteral("About 28.")));
        QVERIFY(ask(app, QStringLiteral("And of radius 3?")));
        QTRY_COMPARE(storedConversations(app).size(), 1);
        const QString fresh = storedConversations(app).constFirst().id;
        QVERIFY(fresh != deleted);
        QTRY_COMPARE(storedTexts(app, fresh), QStringList({"And of radius 3?", "About 28."}));
        QVERIFY(closeRatingPrompt(app, app.screen(QStringLiteral("tutorHost"))));

        app.cloudFunction().enqueue(FakeReply::answer(QStringLiteral("About 50.")));
        QVERIFY(ask(app, QStringLiteral("And of radius 4?")));
        QTRY_COMPARE(storedTexts(app, fresh),
                     QStringList({"And of radius 3?", "About 28.", "And of radius 4?", "About 50."}));
        QCOMPARE(storedConversations(app).size(), 1);
        QTRY_COMPARE(storedTitles(app), QStringList{"Circles"});
        for (const QJsonObject &report : app.records().crashReporter())
            QVERIFY2(report.value("domain").toString() != CoreDataError::domain, qPrintable(report.value("domain").toString()));
    }

    // The rating prompt comes from an effects module that keeps a shader
    // compiler resident once loaded: resting on the home screen or in a chat
    // makes none of it. The send button's shadow needs no such module: it
    // shows under the button once there is something to send, drawn just
    // below the button, and goes with it.
    void effectsAreMadeOnlyWhenShown()
    {
        AppHarness app;
        QVERIFY(app.launchToTabs());
        QQuickItem *content = app.window()->contentItem();
        QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tab-tutor"))));
        QQuickItem *tutor = app.screen(QStringLiteral("tutorHost"));
        QQuickItem *shadow = ItemTree::named(tutor, QStringLiteral("sendShadow"));
        QVERIFY(shadow);
        QVERIFY(!shadow->isVisible());
        QCOMPARE(builtCount(content, QStringLiteral("RatingPromptView")), 0);
        QQuickItem *button = ItemTree::named(tutor, QStringLiteral("sendButton"));
        const QPoint belowButton = button->mapToScene(QPointF(button->width() / 2, button->height() + 2)).toPoint();
        QVERIFY(UserInput::waitForDrawn(app.window()));
        const QColor withoutShadow = app.window()->grabWindow().pixelColor(belowButton);

        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(tutor, QStringLiteral("inputField"))));
        UserInput::type(app.window(), QStringLiteral("Hi"));
        QTRY_VERIFY(shadow->isVisible());
        QQuickItem *glow = ItemTree::first(shadow, [](QQuickItem *item) {
            return QString::fromLatin1(item->metaObject()->className()) == QLatin1String("RoundedGlow");
        });
        QVERIFY(glow);
        // The 32-point button's shape, with room for the falloff around it.
        QCOMPARE(glow->property("reach").toReal(), 4.0);
        QCOMPARE(glow->size(), QSizeF(40, 40));
        QCOMPARE(glow->property("glowRadius").toReal(), 2.0);
        QCOMPARE(glow->property("shapeRadius").toReal(), 8.0);
        QCOMPARE(qRound(glow->property("color").value<QColor>().alphaF() * 100), 30);
        QVERIFY(UserInput::waitForDrawn(app.window()));
        QVERIFY(app.window()->grabWindow().pixelColor(belowButton) != withoutShadow);

        QTest::keyClick(app.window(), Qt::Key_Backspace);
        QTest::keyClick(app.window(), Qt::Key_Backspace);
        QTRY_VERIFY(!shadow->isVisible());
        QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tab-type"))));
        QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tab-settings"))));
        QCOMPARE(builtCount(content, QStringLiteral("RatingPromptView")), 0);
    }

    // An answer's share sheet and detailed answer are made only when opened:
    // a share is recorded only when the student opens the sheet. The share
    // sheet takes half the window and closes by a press outside; the
    // detailed answer closes by a drag down.
    void answerSheetsAreMadeOnlyWhenOpened()
    {
        AppHarness app;
        app.cloudFunction().enqueue(FakeReply::answer(SampleAnswers::plainCard));
        app.cloudFunction().enqueue(FakeReply::answer(titleReply));
        app.cloudFunction().enqueue(FakeReply::answer(titledPhotosynthesis));
        QVERIFY(launchToTutor(app));
        QVERIFY(ask(app, QStringLiteral("How big is a circle?")));
        QTRY_COMPARE(titleRequests(app), 1);
        QVERIFY(ask(app, QStringLiteral("And photosynthesis?")));
        QVERIFY(closeRatingPrompt(app, app.screen(QStringLiteral("tutorHost"))));
        QQuickItem *content = app.window()->contentItem();
        QTRY_VERIFY_WITH_TIMEOUT(ItemTree::shownNamed(content, QStringLiteral("answerCard")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(ItemTree::shownNamed(content, QStringLiteral("answerPreview")), 10000);
        QCOMPARE(builtCount(content, QStringLiteral("ActivityViewController")), 0);
        QCOMPARE(builtCount(content, QStringLiteral("DetailedResponseView")), 0);
        QCOMPARE(app.records().read(QStringLiteral("share_sheet.jsonl")).size(), 0);

        QQuickItem *card = ItemTree::shownNamed(content, QStringLiteral("answerCard"));
        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(card, QStringLiteral("shareButton"))));
        QTRY_COMPARE(builtCount(content, QStringLiteral("ActivityViewController")), 1);
        const QList<QJsonObject> shares = app.records().read(QStringLiteral("share_sheet.jsonl"));
        QCOMPARE(shares.size(), 1);
        QCOMPARE(shares.first().value(QStringLiteral("action")).toString(), QStringLiteral("present"));
        QCOMPARE(shares.first().value(QStringLiteral("items")).toArray().first().toString(), SampleAnswers::plainCard);
        QQuickItem *panel = ItemTree::shownNamed(content, QStringLiteral("sheetPanel"));
        QVERIFY(panel);
        QCOMPARE(panel->parentItem()->parentItem()->parentItem()->objectName(), QStringLiteral("shareSheet"));
        QTRY_COMPARE(panel->mapToScene(QPointF(0, 0)).y(), 844.0 / 2);
        QVERIFY(app.snapshot(QStringLiteral("chat-in-app-share-sheet")));
        QVERIFY(SheetDetents::pullToLarge(app.window(), panel));
        QVERIFY(SheetDetents::pullBackToMedium(app.window(), panel));
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, QPoint(195, 150));
        QTRY_COMPARE(builtCount(content, QStringLiteral("ActivityViewController")), 0);
        // Escape closes it too, as a press outside does.
        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(card, QStringLiteral("shareButton"))));
        QTRY_COMPARE(builtCount(content, QStringLiteral("ActivityViewController")), 1);
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_COMPARE(builtCount(content, QStringLiteral("ActivityViewController")), 0);

        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(content, QStringLiteral("readMoreButton"))));
        QTRY_COMPARE(builtCount(content, QStringLiteral("DetailedResponseView")), 1);
        QQuickItem *detailed = ItemTree::shownNamed(content, QStringLiteral("detailedSheet"));
        QVERIFY(detailed);
        QTRY_COMPARE(detailed->property("progress").toReal(), 1.0);
        // On a busy machine the sheet may rise before its body is laid out.
        QTRY_VERIFY(ItemTree::shownNamed(detailed, QStringLiteral("detailedAnswer"))
                        ->property("rows").value<QObject *>()->property("ready").toBool());
        QVERIFY(app.snapshot(QStringLiteral("chat-in-app-detailed-answer")));
        // The detailed answer's share sheet opens at the medium detent and
        // can be pulled to the large one.
        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(detailed, QStringLiteral("shareButton"))));
        QQuickItem *detailedShare = nullptr;
        QTRY_VERIFY((detailedShare = ItemTree::shownNamed(content, QStringLiteral("detailedShareSheet"))));
        QTRY_COMPARE(detailedShare->property("progress").toReal(), 1.0);
        QQuickItem *sharePanel = ItemTree::shownNamed(detailedShare, QStringLiteral("sheetPanel"));
        QVERIFY(sharePanel);
        QCOMPARE(sharePanel->mapToScene(QPointF(0, 0)).y(), 844.0 / 2);
        QVERIFY(SheetDetents::pullToLarge(app.window(), sharePanel));
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_COMPARE(builtCount(content, QStringLiteral("ActivityViewController")), 0);
        QVERIFY(ItemTree::shownNamed(content, QStringLiteral("detailedSheet")));
        UserInput::drag(app.window(), QPoint(195, 20), QPoint(195, 600));
        QTRY_COMPARE(builtCount(content, QStringLiteral("DetailedResponseView")), 0);
        QCOMPARE(app.records().read(QStringLiteral("share_sheet.jsonl")).size(), 3);
    }
};

QTEST_MAIN(TestChatInApp)

} // namespace tst_ChatInApp

#include "tst_ChatInApp.moc"
