/*
 * Checks how ChatViewModel turns usage announcements from a rating prompt service into its
 * shouldPresentRatingPrompt flag. ScriptedRatingPrompt answers the prompt question from a list and
 * counts how often it is asked. RealService wraps the real service over a stored record kept only
 * in memory. The tests check that creating the view model asks nothing, that each announcement is
 * answered on a later event-loop turn, and that a destroyed view model or service stops the
 * exchange. They also check that two screens share one prompt, that the screen on show takes it,
 * and that the whole exchange works from QML.
 */
#include "common/JSONDate.h"
#include "common/StoragePublisher.h"
#include "views/Chat/ChatViewModel.h"
#include "views/RatingPrompt/RatingPromptService.h"
#include "views/RatingPrompt/RatingPromptServiceMock.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

namespace tst_ChatViewModel {

// Answers from a script and counts the questions.
class ScriptedRatingPrompt : public RatingPromptSupporting
{
public:
    // Answers are taken from the front. Once the list is empty, every question is answered false.
    QList<bool> answers;
    // Counts calls to shouldPresentPrompt, so a test can tell whether and when the view model
    // asked.
    int questions = 0;

    bool shouldPresentPrompt() override
    {
        ++questions;
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    // Only emits onUpdated; unlike the real service, it keeps no count.
    void registerPositiveUsage() override { emit onUpdated(); }
};

// The real service over an in-memory record.
struct RealService
{
    // Starts the stored usage count at count, with the last rating date in the distant past and no
    // rated version. The save callback does nothing, so the record lives only in memory.
    explicit RealService(int count)
        : storage(ChatPositiveUsage{count, JSONDate::distantPast(), QString()}, [](const ChatPositiveUsage &) {})
        , service(storage)
    {
    }
    StoragePublisher<ChatPositiveUsage> storage;
    RatingPromptService service;
};

class TestChatViewModel : public QObject
{
    Q_OBJECT
private slots:
    // The real service stores this version as rated when it grants the prompt, which the last test
    // checks.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("2.1")); }

    void creatingAsksNothing()
    {
        ScriptedRatingPrompt service;
        service.answers = {true};
        ChatViewModel viewModel(service);
        // One turn of the event loop gives any queued question the chance to run; none does.
        QCoreApplication::processEvents();
        QCOMPARE(service.questions, 0);
        QVERIFY(!viewModel.shouldPresentRatingPrompt());
        QCOMPARE(viewModel.ratingPromptService(), &service);
    }

    void theFlagFollowsEveryAnswerOnALaterTurn()
    {
        ScriptedRatingPrompt service;
        // Five scripted answers for the five announcements below.
        service.answers = {true, true, false, false, true};
        ChatViewModel viewModel(service);
        QSignalSpy changed(&viewModel, &ChatViewModel::shouldPresentRatingPromptChanged);

        service.registerPositiveUsage();
        // Not asked yet: the view model asks on a later turn, not inside the emit.
        QCOMPARE(service.questions, 0);
        QTRY_VERIFY(viewModel.shouldPresentRatingPrompt());
        QCOMPARE(service.questions, 1);

        service.registerPositiveUsage();
        QTRY_COMPARE(service.questions, 2);
        QVERIFY(viewModel.shouldPresentRatingPrompt());
        // The second true leaves the flag set, so no change signal is emitted.
        QCOMPARE(changed.count(), 1);

        // A later false answer takes the prompt away.
        service.registerPositiveUsage();
        QTRY_VERIFY(!viewModel.shouldPresentRatingPrompt());
        QCOMPARE(changed.count(), 2);

        // Announcements made in one turn are each answered, in order.
        service.registerPositiveUsage();
        service.registerPositiveUsage();
        QTRY_COMPARE(service.questions, 5);
        QVERIFY(viewModel.shouldPresentRatingPrompt());
        // The two queued announcements are answered false and then true. Only the true changes the
        // flag, which makes three changes in all.
        QCOMPARE(changed.count(), 3);
    }

    void theScreenClearsTheFlag()
    {
        ScriptedRatingPrompt service;
        service.answers = {true};
        ChatViewModel viewModel(service);
        QSignalSpy changed(&viewModel, &ChatViewModel::shouldPresentRatingPromptChanged);
        service.registerPositiveUsage();
        QTRY_VERIFY(viewModel.shouldPresentRatingPrompt());

        // Set twice on purpose: the second false emits nothing. changed counts the earlier true
        // and one false, 2, and the service is not asked again.
        viewModel.setShouldPresentRatingPrompt(false);
        viewModel.setShouldPresentRatingPrompt(false);
        QVERIFY(!viewModel.shouldPresentRatingPrompt());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(service.questions, 1);
    }

    void aClosedScreenIsNotAsked()
    {
        ScriptedRatingPrompt service;
        service.answers = {true};
        // Destroyed before the queued question can run.
        auto viewModel = std::make_unique<ChatViewModel>(service);
        service.registerPositiveUsage();
        viewModel.reset();
        QCoreApplication::processEvents();
        QCOMPARE(service.questions, 0);
        // The scripted answer was never taken.
        QCOMPARE(service.answers, QList<bool>({true}));
    }

    // The stand-in of screens drawn without the stored record counts nothing
    // and never asks for the prompt, however many texts are sent.
    void theStandInNeverAsksForThePrompt()
    {
        RatingPromptServiceMock service;
        ChatViewModel viewModel(service);
        QSignalSpy updated(&service, &RatingPromptSupporting::onUpdated);
        for (int use = 0; use < 3; ++use)
            service.registerPositiveUsage();
        // Gives any queued signal 50 ms to arrive.
        QTest::qWait(50);
        QVERIFY(updated.isEmpty());
        QVERIFY(!viewModel.shouldPresentRatingPrompt());
        QVERIFY(!service.shouldPresentPrompt());
    }

    void anAnnouncementPendingWhenTheServiceGoesIsDropped()
    {
        // The service is destroyed while its announcement is still queued. The view model then
        // reports no service and raises no prompt.
        auto service = std::make_unique<ScriptedRatingPrompt>();
        ChatViewModel viewModel(*service);
        service->registerPositiveUsage();
        service.reset();
        QCoreApplication::processEvents();
        QVERIFY(!viewModel.shouldPresentRatingPrompt());
        QCOMPARE(viewModel.ratingPromptService(), nullptr);
    }

    void twoOpenScreensGetAtMostOnePrompt()
    {
        // One use is already stored, so this announcement makes the second use, which is enough
        // for a prompt as the last test shows. Afterwards the stored count reads 0.
        RealService real(1);
        ChatViewModel tutorTab(real.service);
        ChatViewModel sheet(real.service);

        real.service.registerPositiveUsage();
        QTRY_VERIFY(tutorTab.shouldPresentRatingPrompt() || sheet.shouldPresentRatingPrompt());
        QCoreApplication::processEvents();
        // At most one of the two screens may hold the prompt.
        QVERIFY(!(tutorTab.shouldPresentRatingPrompt() && sheet.shouldPresentRatingPrompt()));
        QCOMPARE(real.storage.value().positiveUsageCount, 0);
    }

    // The tutor tab's chat stays built under other tabs: out of sight, it
    // must not use up the prompt that the chat on show would present.
    void aScreenOutOfSightLeavesThePromptToTheOneOnShow()
    {
        RealService real(1);
        ChatViewModel tutorTab(real.service);
        // Marked out of sight before the announcement arrives.
        tutorTab.setIsOnShow(false);
        ChatViewModel sheet(real.service);

        real.service.registerPositiveUsage();
        QTRY_VERIFY(sheet.shouldPresentRatingPrompt());
        QVERIFY(!tutorTab.shouldPresentRatingPrompt());
    }

    // Drives the view model through QML the way the chat screen does: send registers a use,
    // promptShown follows the flag through a binding, and dismiss assigns false.
    void theChatScreenCountsUsesAndDismissesThroughIt()
    {
        RealService real(0);
        ChatViewModel viewModel(real.service);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Varlo
            QtObject {
                required property ChatViewModel viewModel
                readonly property bool promptShown: viewModel.shouldPresentRatingPrompt
                function send() { viewModel.ratingPromptService.registerPositiveUsage() }
                function dismiss() { viewModel.shouldPresentRatingPrompt = false }
            })",
                          QUrl());
        std::unique_ptr<QObject> screen(
            component.createWithInitialProperties({{"viewModel", QVariant::fromValue(&viewModel)}}));
        QVERIFY2(screen, qPrintable(component.errorString()));

        QMetaObject::invokeMethod(screen.get(), "send");
        // Counted at once, inside the call. A single use is not enough for the prompt.
        QCOMPARE(real.storage.value().positiveUsageCount, 1);
        QCoreApplication::processEvents();
        QVERIFY(!screen->property("promptShown").toBool());

        QMetaObject::invokeMethod(screen.get(), "send");
        QTRY_VERIFY(screen->property("promptShown").toBool());
        // The version set in initTestCase is stored as rated once the prompt is granted.
        QCOMPARE(real.storage.value().lastVersionRated, QStringLiteral("2.1"));

        QMetaObject::invokeMethod(screen.get(), "dismiss");
        QVERIFY(!viewModel.shouldPresentRatingPrompt());
        QVERIFY(!screen->property("promptShown").toBool());
    }
};

QTEST_MAIN(TestChatViewModel)

} // namespace tst_ChatViewModel

#include "tst_ChatViewModel.moc"
