/*
 * Tests OnboardingViewModel on its own, with CountingTracking in place of the platform's tracking
 * request. It covers turning raw integers into pages and their event numbers, paging forward by
 * showNextPage until finished is emitted, logging each pageShown call to the analytics records,
 * and when the tracking request is made. Each test builds its own model over a local counter.
 */
#include "platform/TrackingAuthorization.h"
#include "support/HostedServiceRecords.h"
#include "views/Onboarding/OnboardingViewModel.h"

#include <QSignalSpy>
#include <QTest>

namespace tst_OnboardingViewModel {

// Counts tracking requests instead of reaching the platform.
class CountingTracking : public TrackingAuthorization
{
public:
    int requests = 0;
    void requestTrackingAuthorization() override { ++requests; }
};

class TestOnboardingViewModel : public QObject
{
    Q_OBJECT

private slots:
    void pagesFromRawValues_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("number");
        // Only raws 0 to 3 name a page, and the event number is the raw value plus one, so 3 gives
        // "4".
        QTest::newRow("-1") << -1 << false << "";
        QTest::newRow("0") << 0 << true << "1";
        QTest::newRow("3") << 3 << true << "4";
        QTest::newRow("4") << 4 << false << "";
    }
    void pagesFromRawValues()
    {
        QFETCH(int, raw);
        QFETCH(bool, exists);
        QFETCH(QString, number);
        const std::optional<OnboardingPage> page = OnboardingPages::fromRawValue(raw);
        QCOMPARE(page.has_value(), exists);
        if (page)
            QCOMPARE(OnboardingPages::eventNumber(*page), number);
    }

    // Continue on the last page finishes once per press and stays there.
    void continueFinishesOncePerPressOnTheLastPage()
    {
        CountingTracking tracking;
        OnboardingViewModel model(tracking);
        QSignalSpy finished(&model, &OnboardingViewModel::finished);
        for (int page = 1; page <= 3; ++page) {
            model.showNextPage();
            QCOMPARE(model.currentPageValue(), page);
        }
        QCOMPARE(finished.count(), 0);
        // Two presses on the last page emit finished twice, and the model stays on anyTopic rather
        // than wrapping or moving past it.
        model.showNextPage();
        model.showNextPage();
        QCOMPARE(finished.count(), 2);
        QCOMPARE(model.currentPage(), OnboardingPage::anyTopic);
    }

    void eachShowingOfAPageIsLogged()
    {
        HostedServiceRecords records;
        CountingTracking tracking;
        OnboardingViewModel model(tracking);
        // Raw 1 is logged as screen 2 each time it is shown; 7 names no page, so only two events
        // are recorded.
        model.pageShown(1);
        model.pageShown(1);
        model.pageShown(7);
        const QList<QJsonObject> events = records.firebaseAnalytics();
        QCOMPARE(events.size(), 2);
        for (const QJsonObject &event : events) {
            QCOMPARE(event.value("name").toString(), QStringLiteral("onboarding_screen_2_shown"));
            QCOMPARE(event.value("parameters").toObject().value("id").toString(), QStringLiteral("2"));
        }
    }

    // Asked once, a second after showing, or at once when the onboarding
    // goes away sooner.
    void tracksOnceAfterTheDelayOrOnLeaving()
    {
        CountingTracking tracking;
        {
            OnboardingViewModel model(tracking);
            model.appeared();
            // Halfway through the delay nothing has been asked yet; QTRY then waits for the single
            // request.
            QTest::qWait(OnboardingViewModel::trackingRequestDelayMs / 2);
            QCOMPARE(tracking.requests, 0);
            QTRY_COMPARE(tracking.requests, 1);
        }
        // Destroying the model after the request has been made does not ask again.
        QCOMPARE(tracking.requests, 1);
        {
            OnboardingViewModel model(tracking);
            model.appeared();
        }
        // A model destroyed before its delay ran out asks at once on the way out.
        QCOMPARE(tracking.requests, 2);
    }
};

QTEST_MAIN(TestOnboardingViewModel)

} // namespace tst_OnboardingViewModel

#include "tst_OnboardingViewModel.moc"
