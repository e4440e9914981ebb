/*
 * Tests ChatFrameViewModel wired to a real MessagesViewModel and ChatViewModel over a
 * ConversationHarness. The harness gives a fake network that records requests and a store whose
 * writes can be made to fail. Screen builds the three view models and links them the way the chat
 * screen gets them, and CountingRatingPrompt counts each positive usage the frame reports. Each
 * test function gets a new harness, so recorded requests and store contents start empty.
 */
#include "support/ConversationHarness.h"
#include "support/FakeReply.h"
#include "views/Chat/ChatFrameViewModel.h"
#include "views/RatingPrompt/RatingPromptSupporting.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace tst_ChatFrameViewModel {

using Harness = ConversationHarness;

// Never asks to present a prompt; counts each positive usage and signals the update.
class CountingRatingPrompt : public RatingPromptSupporting
{
public:
    int uses = 0;
    bool shouldPresentPrompt() override { return false; }
    void registerPositiveUsage() override
    {
        ++uses;
        emit onUpdated();
    }
};

// One chat screen's objects, as the factory makes them.
struct Screen
{
    // Members are built in declaration order, so rating exists before chat is given it. Frame is
    // declared last and so is destroyed first, before the models it points to.
    Screen(Harness &harness, ChatMode mode, bool inTabBar)
        : messages(mode, harness.network(), harness.titles(), harness.store(), Harness::fast)
        , chat(rating)
    {
        frame.setMessagesViewModel(&messages);
        frame.setViewModel(&chat);
        frame.setInTabBar(inTabBar);
        // The frame is read-only exactly when the mode holds the Read alternative.
        frame.setReadOnly(std::holds_alternative<ChatMode::Read>(mode.value));
    }
    CountingRatingPrompt rating;
    MessagesViewModel messages;
    ChatViewModel chat;
    ChatFrameViewModel frame;
};

class TestChatFrameViewModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<Harness> m_harness;

private slots:
    void init() { m_harness = std::make_unique<Harness>(); }
    void cleanup() { m_harness.reset(); }

    void sendsTypedTextAsTypedAndCountsOneUse_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        // Blank text is neither sent nor cleared. Line breaks and padded text are sent as typed,
        // and the input is emptied.
        QTest::newRow("blank") << "  \t " << false;
        QTest::newRow("line breaks") << "\n\n" << true;
        QTest::newRow("surrounding spaces") << "  2+2?  " << true;
    }
    void sendsTypedTextAsTypedAndCountsOneUse()
    {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        Screen screen(*m_harness, ChatMode::text(PromptType::essay), false);
        screen.frame.setInputText(typed);
        screen.frame.sendMessage();
        QCOMPARE(screen.rating.uses, sent ? 1 : 0);
        QCOMPARE(screen.frame.inputText(), sent ? QString() : typed);
        if (sent) {
            QVERIFY(m_harness->fake().waitForRequests(1));
            // The first row keeps the typed text unchanged, surrounding spaces included.
            QCOMPARE(Harness::rowDescriptions(*screen.messages.messages()).value(0), "user:" + typed);
        } else {
            // A short wait lets any wrongly started send show up before the empty check.
            QTest::qWait(50);
            QCOMPARE(screen.messages.messages()->count(), 0);
        }
    }

    // The keyboard's submit does not go through the disabled send button.
    void keyboardSendIsIgnoredWhileAnAnswerIsAwaited()
    {
        // The answer is delayed 400 ms so the screen is still waiting when the second send is
        // tried.
        m_harness->fake().enqueue(FakeReply::answer("4").after(std::chrono::milliseconds(400)));
        Screen screen(*m_harness, ChatMode::text(PromptType::tutor), true);
        screen.frame.setInputText("2+2?");
        screen.frame.sendMessage();
        QVERIFY(screen.messages.isWaitingAnswer());

        screen.frame.setInputText("and 3+3?");
        screen.frame.sendMessage();
        // The second send is ignored: no extra use is counted and the draft stays in the field.
        QCOMPARE(screen.rating.uses, 1);
        QCOMPARE(screen.frame.inputText(), QStringLiteral("and 3+3?"));

        QTRY_VERIFY_WITH_TIMEOUT(!screen.messages.isWaitingAnswer(), 5000);
        // The title request may already follow the answer's save; count the questions.
        const auto questions = [this] {
            const QList<RecordedRequest> &requests = m_harness->fake().requests();
            return std::count_if(requests.begin(), requests.end(),
                                 [](const RecordedRequest &r) { return Harness::requestType(r) == "TUTOR"; });
        };
        QCOMPARE(questions(), 1);
        // Once the answer has arrived, the kept draft is sent and counted as the second use.
        screen.frame.sendMessage();
        QCOMPARE(screen.rating.uses, 2);
        QTRY_COMPARE_WITH_TIMEOUT(questions(), 2, 5000);
    }

    void closeAsksOnlyWhenSomethingIsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asks");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces") << "   " << true;
        QTest::newRow("draft") << "draft" << true;
    }
    void closeAsksOnlyWhenSomethingIsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, asks);
        Screen screen(*m_harness, ChatMode::text(PromptType::summary), false);
        QSignalSpy dismissed(&screen.frame, &ChatFrameViewModel::dismissRequested);
        screen.frame.setInputText(typed);
        // With text typed the cancel alert shows and nothing is dismissed; with nothing typed the
        // screen is dismissed at once.
        screen.frame.closeOrConfirm();
        QCOMPARE(screen.frame.showCancelAlert(), asks);
        QCOMPARE(dismissed.size(), asks ? 0 : 1);
        if (!asks)
            return;
        // Cancelling leaves the chat and the draft; the action ends the chat.
        screen.frame.setShowCancelAlert(false);
        QCOMPARE(dismissed.size(), 0);
        QCOMPARE(screen.frame.inputText(), typed);
        // Ending the chat from the alert's action dismisses the screen once.
        screen.frame.endChat();
        QCOMPARE(dismissed.size(), 1);
    }

    void tutorTabOffersANewChatOnceTheConversationHasTwoRows()
    {
        Screen screen(*m_harness, ChatMode::text(PromptType::tutor), true);
        QSignalSpy newTutor(&screen.frame, &ChatFrameViewModel::newTutorRequested);
        QVERIFY(screen.frame.isTutor());
        // Before start and with only the greeting there is no button. The user's row makes two,
        // and the new-chat button appears.
        QCOMPARE(screen.frame.barButton(), ChatFrameViewModel::NoButton);
        screen.messages.start();
        QTRY_COMPARE(screen.messages.messages()->count(), 1);
        QCOMPARE(screen.frame.barButton(), ChatFrameViewModel::NoButton);
        screen.frame.setInputText("hi");
        screen.frame.sendMessage();
        QCOMPARE(screen.frame.barButton(), ChatFrameViewModel::NewChatButton);

        // The first request is cancelled through the alert and emits nothing; confirming with
        // startNewChat emits newTutorRequested once.
        screen.frame.askForNewChat();
        QVERIFY(screen.frame.showNewChatAlert());
        screen.frame.setShowNewChatAlert(false);
        QCOMPARE(newTutor.size(), 0);
        screen.frame.askForNewChat();
        screen.frame.startNewChat();
        QCOMPARE(newTutor.size(), 1);
    }

    void keyboardRisesOnlyInANewSheetChat_data()
    {
        QTest::addColumn<ChatMode>("mode");
        QTest::addColumn<bool>("inTabBar");
        QTest::addColumn<bool>("focused");
        QTest::newRow("sheet") << ChatMode::text(PromptType::rewrite) << false << true;
        QTest::newRow("tutor tab") << ChatMode::text(PromptType::tutor) << true << false;
        // A scan chat starts without focus even though it opens as a sheet.
        QTest::newRow("scan") << ChatMode::scan(PromptType::maths, Harness::photo()) << false << false;
    }
    void keyboardRisesOnlyInANewSheetChat()
    {
        QFETCH(ChatMode, mode);
        QFETCH(bool, inTabBar);
        QFETCH(bool, focused);
        Screen screen(*m_harness, mode, inTabBar);
        screen.frame.applyInitialFocus();
        QCOMPARE(screen.frame.inputFocused(), focused);
    }

    void attachmentDropsTheFocusAndItsPhotoJoinsTheConversation()
    {
        Screen screen(*m_harness, ChatMode::text(PromptType::other), false);
        screen.frame.setInputFocused(true);
        // Opening the attachment drops the focus. The received photo becomes an image row and is
        // sent as a request.
        screen.frame.openAttachment();
        QVERIFY(!screen.frame.inputFocused());
        QVERIFY(screen.frame.isAttachmentPresented());
        screen.frame.receivePhoto(Harness::photo());
        QCOMPARE(Harness::rowDescriptions(*screen.messages.messages()), QStringList{"image 8x6"});
        QVERIFY(m_harness->fake().waitForRequests(1));
    }

    void bottomPaddingFollowsTheKeyboard()
    {
        Screen screen(*m_harness, ChatMode::text(PromptType::tutor), true);
        screen.frame.updateBottomPadding();
        // Without insets the padding is 72. An inset of 34 with the keyboard at 300 leaves 72 −
        // 266 < 0, so 0.
        QCOMPARE(screen.frame.bottomPadding(), 72.0);
        screen.frame.setBottomSafeAreaInsets(34);
        screen.frame.setCurrentSafeAreaInsets(300);
        QCOMPARE(screen.frame.bottomPadding(), 0.0);
    }

    void titleIsAskedForOnceWhenTheScreenGoesAfterAnAnswer()
    {
        Screen screen(*m_harness, ChatMode::text(PromptType::essay), false);
        // Before any answer, the screen going away asks for no title.
        screen.frame.screenDisappeared();
        QTest::qWait(50);
        QCOMPARE(m_harness->fake().requests().size(), 0);

        // The enqueued reply answers the question, and the default reply serves every later
        // request, such as the title.
        m_harness->fake().setDefaultReply(FakeReply::answer(Harness::titleReply("Rome", "essay")));
        m_harness->fake().enqueue(FakeReply::answer("An answer"));
        // The answer makes a title needed; a loaded machine may ask for it and
        // store it between two looks, so the need is caught as it changes.
        bool titleWasNeeded = false;
        QObject::connect(&screen.messages, &MessagesViewModel::needUpdateTitleChanged, &screen.messages,
                         [&] { titleWasNeeded = titleWasNeeded || screen.messages.needUpdateTitle(); });
        screen.frame.setInputText("Write about Rome");
        screen.frame.sendMessage();
        QTRY_VERIFY_WITH_TIMEOUT(titleWasNeeded, 5000);
        // The first title, asked for once the conversation was stored, lands in the store.
        const auto storedTitle = [this] {
            const auto stored = m_harness->store().fetchConversations();
            return stored.hasValue() && stored.value().size() == 1 ? stored.value().first().title : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(storedTitle(), QStringLiteral("Rome"), 5000);
        // Whether going away sends one more title request depends on the need at that moment: one
        // request if a title is still needed, none otherwise.
        const qsizetype before = m_harness->fake().requests().size();
        const bool needed = screen.messages.needUpdateTitle();
        screen.frame.screenDisappeared();
        QTest::qWait(300);
        QCOMPARE(m_harness->fake().requests().size(), before + (needed ? 1 : 0));
    }

    void aSaveThatFailedIsTriedOnceMoreWhenTheScreenGoes_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("stored");
        QTest::newRow("the next try works") << 1 << true;
        QTest::newRow("the next try fails too") << 2 << false;
    }

    void aSaveThatFailedIsTriedOnceMoreWhenTheScreenGoes()
    {
        QFETCH(int, failures);
        QFETCH(bool, stored);
        Harness &h = *m_harness;
        Screen screen(h, ChatMode::text(PromptType::tutor), false);
        h.fake().setDefaultReply(FakeReply::answer("An answer"));
        // The next failures saveMessages writes fail. With 1, the retry stores the rows; with 2,
        // the retry fails as well.
        h.store().failNext(ControllableDataStore::Write::saveMessages, failures);
        screen.messages.start();
        QTRY_COMPARE(screen.messages.messages()->count(), 1);
        const QString greeting = Harness::rowDescriptions(*screen.messages.messages()).first();
        screen.frame.setInputText("Still there?");
        screen.frame.sendMessage();
        // The first message save has run and failed, so nothing is stored yet.
        QTRY_COMPARE(h.store().writeCount(ControllableDataStore::Write::saveMessages), 1);
        QTRY_VERIFY(!screen.messages.isWaitingAnswer());
        QTest::qWait(100);
        QCOMPARE(h.storedRows(h.onlyConversationId()), QStringList());

        // Going away retries the failed message save once.
        screen.frame.screenDisappeared();

        QTRY_COMPARE(h.store().writeCount(ControllableDataStore::Write::saveMessages), 2);
        const QStringList rows{greeting, "user:Still there?", "assistant:An answer"};
        QTRY_COMPARE(h.storedRows(h.onlyConversationId()), stored ? rows : QStringList());
        // Once more, and no more.
        QTest::qWait(300);
        // No further retries follow, and the conversation itself was saved only once.
        QCOMPARE(h.store().writeCount(ControllableDataStore::Write::saveMessages), 2);
        QCOMPARE(h.store().writeCount(ControllableDataStore::Write::saveConversation), 1);
    }

    void dismissingTheRatingPromptClearsTheFlag()
    {
        Screen screen(*m_harness, ChatMode::text(PromptType::tutor), true);
        screen.chat.setShouldPresentRatingPrompt(true);
        // Dismissing the prompt through the frame clears the flag on the chat view model.
        screen.frame.dismissRatingPrompt();
        QVERIFY(!screen.chat.shouldPresentRatingPrompt());
    }
};

QTEST_MAIN(TestChatFrameViewModel)

} // namespace tst_ChatFrameViewModel

#include "tst_ChatFrameViewModel.moc"
