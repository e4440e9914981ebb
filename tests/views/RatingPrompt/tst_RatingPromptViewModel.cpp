/*
 * Tests RatingPromptViewModel against a StoreReview that counts its requests and a scripted mail
 * composer. The tests cover four things: Yes emits dismissRequested before it asks for a review,
 * and feedback shows the composer or the no-mail alert only on a later event-loop turn. The
 * feedback mail has one recipient and a diagnostics body that reads the application version when
 * it is built. Each appearance logs one event.
 */
#include "platform/StoreReview.h"
#include "support/HostedServiceRecords.h"
#include "support/ScriptedMailComposer.h"
#include "views/RatingPrompt/RatingPromptViewModel.h"

#include <QSignalSpy>
#include <QTest>

namespace tst_RatingPromptViewModel {

// A StoreReview that counts review requests and runs onRequest inside each one, so a test can read
// other state at the exact moment of the request.
class CountingStoreReview : public StoreReview
{
public:
    int requests = 0;
    std::function<void()> onRequest;
    void requestReviewInActiveScene() override
    {
        ++requests;
        if (onRequest)
            onRequest();
    }
};

class TestRatingPromptViewModel : public QObject
{
    Q_OBJECT

private slots:
    void yesClosesThePromptBeforeTheReviewRequest()
    {
        ScriptedMailComposer mail;
        CountingStoreReview review;
        RatingPromptViewModel model(review, mail);
        QSignalSpy dismissed(&model, &RatingPromptViewModel::dismissRequested);
        qsizetype dismissedAtRequest = -1;
        // Records how many dismissals had been emitted when the request arrives; a value of 1
        // proves the prompt asked to close before it asked for the review.
        review.onRequest = [&] { dismissedAtRequest = dismissed.size(); };
        model.yes();
        QCOMPARE(review.requests, 1);
        QCOMPARE(dismissedAtRequest, 1);
    }

    void feedbackOpensTheComposerOrTheNoMailAlertOnALaterTurn_data()
    {
        QTest::addColumn<bool>("canSendMail");
        QTest::newRow("mail") << true;
        QTest::newRow("no mail") << false;
    }
    void feedbackOpensTheComposerOrTheNoMailAlertOnALaterTurn()
    {
        QFETCH(bool, canSendMail);
        ScriptedMailComposer mail;
        mail.canSend = canSendMail;
        CountingStoreReview review;
        RatingPromptViewModel model(review, mail);
        QSignalSpy dismissed(&model, &RatingPromptViewModel::dismissRequested);

        model.sendFeedback();
        // Right after sendFeedback neither the composer nor the alert is showing; QTRY_VERIFY then
        // spins the event loop until one of them appears.
        QVERIFY(!model.isShowingMailView());
        QVERIFY(!model.alertNoMail());
        QTRY_VERIFY(model.isShowingMailView() || model.alertNoMail());
        QCOMPARE(model.isShowingMailView(), canSendMail);
        QCOMPARE(model.alertNoMail(), !canSendMail);
        QCOMPARE(dismissed.size(), 0);

        if (canSendMail) {
            model.mailViewDismissed();
            QCOMPARE(dismissed.size(), 1);
        } else {
            // The alert's dismissal leaves the prompt open and working.
            model.setAlertNoMail(false);
            // Clearing the alert does not dismiss the prompt; only the explicit close below does.
            QCOMPARE(dismissed.size(), 0);
            model.close();
            QCOMPARE(dismissed.size(), 1);
        }
        // No path through feedback asks the store for a review.
        QCOMPARE(review.requests, 0);
    }

    void feedbackGoesToTheFeedbackAddressWithTheDiagnostics()
    {
        RatingPromptViewModel model;
        // One recipient: the build's feedback address.
        QCOMPARE(model.feedbackRecipients().size(), 1);
        QVERIFY(model.feedbackRecipients().at(0).contains('@'));
        QVERIFY(model.diagnosticsMessage().startsWith("\r\r\rDiagnostics information: \n"));
        // The version of the moment the body is made.
        QCoreApplication::setApplicationVersion("9.9");
        QVERIFY(model.diagnosticsMessage().endsWith("\nApp Version: 9.9"));
        // With an empty application version the body carries no version line at all.
        QCoreApplication::setApplicationVersion(QString());
        QVERIFY(!model.diagnosticsMessage().contains("App Version"));
    }

    void logsEachShowing()
    {
        // Built before the model so it is in place when appearances are logged; eventCount counts
        // logged events by name.
        HostedServiceRecords records;
        RatingPromptViewModel model;
        model.appeared();
        // Two appearances must give two events, so each showing is logged on its own.
        model.appeared();
        QCOMPARE(records.eventCount(QStringLiteral("rating_screen_shown")), 2);
    }
};

QTEST_MAIN(TestRatingPromptViewModel)

} // namespace tst_RatingPromptViewModel

#include "tst_RatingPromptViewModel.moc"
