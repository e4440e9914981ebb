#include "support/AppHarness.h"
#include "support/UserInput.h"
#include "views/Common/AppAddresses.h"
#include "views/Root/RootViewModel.h"

#include <QJsonArray>
#include <QStandardPaths>
#include <QTest>

namespace tst_OnboardingView {

using UserInput::tap;

// The onboarding events recorded so far, as "name id".
QStringList onboardingEvents(const HostedServiceRecords &records)
{
    QStringList events;
    for (const QJsonObject &record : records.firebaseAnalytics()) {
        const QString name = record.value("name").toString();
        if (record.value("type").toString() == "event" && name.startsWith("onboarding_screen_"))
            events << name + " " + record.value("parameters").toObject().value("id").toString();
    }
    return events;
}

QList<qreal> dotOpacities(QQuickItem *dots)
{
    QList<qreal> opacities;
    for (QQuickItem *dot : dots->childItems()) {
        if (dot->width() == 8)
            opacities << dot->opacity();
    }
    return opacities;
}

class TestOnboardingView : public QObject
{
    Q_OBJECT

    // A fresh store, the splash ended: the onboarding shows.
    static bool launchFresh(AppHarness &app)
    {
        return app.launch() && app.endSplash() && app.screen("onboardingHost");
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    // From a fresh store to the tabs by Continue alone: each page's title,
    // dots and event in order, the footer on the first page only, and the
    // first-run flag stored once the last page is left.
    void continueWalksThePagesToTheTabs()
    {
        AppHarness app;
        QVERIFY(launchFresh(app));
        const QStringList titles{"Hey! I am varlo, your AI homework helper", "Scan and solve math problems",
                                 "Scan text & questions and get answers", "Become a real expert in any topic"};
        const QStringList illustrations{"WelcomePageView", "ScanMathPageView", "ScanTextPageView", "ChatPageView"};
        QStringList expectedEvents;
        for (int page = 0; page < titles.size(); ++page) {
            expectedEvents << QStringLiteral("onboarding_screen_%1_shown %1").arg(page + 1);
            QTRY_COMPARE(onboardingEvents(app.records()), expectedEvents);
            QCOMPARE(app.item("onboardingTitle")->property("item").value<QQuickItem *>()->property("text").toString(),
                     titles[page]);
            QQuickItem *illustration = app.item("onboardingPage")->property("item").value<QQuickItem *>();
            QVERIFY(illustration);
            QVERIFY2(QString::fromLatin1(illustration->metaObject()->className()).startsWith(illustrations[page]),
                     illustration->metaObject()->className());
            QList<qreal> dots{0.3, 0.3, 0.3, 0.3};
            dots[page] = 1;
            QCOMPARE(dotOpacities(app.item("onboardingDots")), dots);
            QCOMPARE(app.item("onboardingFooter")->opacity(), page == 0 ? 1.0 : 0.0);
            QVERIFY(!app.store().object("launchedBefore"));
            tap(app.window(), app.item("continueButton"));
        }
        QCOMPARE(app.store().object("launchedBefore"), std::optional<KeyValueStore::Value>(true));
        QTRY_VERIFY(!app.screen("onboardingHost"));
        QVERIFY(app.item("tabContent")->isVisible());
        QVERIFY(app.item("tabBar")->isVisible());
        QCOMPARE(onboardingEvents(app.records()), expectedEvents);
        // Finishing does not evaluate the launch again: no what's new follows.
        QVERIFY(!app.viewModel()->isWhatsNewPresented());
    }

    void asksForTrackingOnceASecondAfterShowing()
    {
        AppHarness app;
        QVERIFY(app.launch());
        // Not asked as the onboarding shows (a busy machine may take a second to end the splash's fade).
        app.viewModel()->endSplash();
        QTRY_VERIFY(app.screen("onboardingHost"));
        QVERIFY(app.records().read("tracking_authorization.jsonl").isEmpty());
        QTRY_COMPARE(app.records().read("tracking_authorization.jsonl").size(), 1);
        QTest::qWait(1200);
        QCOMPARE(app.records().read("tracking_authorization.jsonl").size(), 1);
    }

    void leavingWithinTheFirstSecondStillAsksForTracking()
    {
        AppHarness app;
        QVERIFY(launchFresh(app));
        for (int page = 0; page < 4; ++page)
            tap(app.window(), app.item("continueButton"));
        QTRY_VERIFY(!app.screen("onboardingHost"));
        QTRY_COMPARE(app.records().read("tracking_authorization.jsonl").size(), 1);
    }

    // The first page's links hand their page to the browser and leave the
    // onboarding where it was.
    void footerLinksOpenTheirPages_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("page");
        QTest::newRow("terms") << "termsLink" << AppAddresses::termsPage();
        QTest::newRow("privacy") << "privacyLink" << AppAddresses::privacyPage();
    }
    void footerLinksOpenTheirPages()
    {
        QFETCH(QString, link);
        QFETCH(QString, page);
        AppHarness app;
        QVERIFY(launchFresh(app));
        tap(app.window(), app.item(link));
        tap(app.window(), app.item(link));
        QTRY_COMPARE(app.records().read("share_sheet.jsonl").size(), 2);
        for (const QJsonObject &record : app.records().read("share_sheet.jsonl")) {
            QCOMPARE(record.value("action").toString(), QStringLiteral("open"));
            QCOMPARE(record.value("items").toArray(), QJsonArray{page});
        }
        QCOMPARE(app.screen("onboardingHost")->property("viewModel").value<QObject *>()->property("currentPage").toInt(), 0);
        QCOMPARE(onboardingEvents(app.records()).size(), 1);
    }

    // Each change plays both halves: Continue turns the welcome logo away
    // towards the leading side while the old title is pushed out; the last
    // Continue fades the onboarding out as the tabs fade in.
    void pagesLeaveAsTheNextComesIn()
    {
        AppHarness app;
        QVERIFY(launchFresh(app));
        QVERIFY(UserInput::waitForStill(app.window()));
        QQuickItem *page = app.item("onboardingPage");
        const qreal middle = page->mapToScene(QPointF(page->width() / 2, 0)).x();
        QPointer<QQuickItem> oldTitle = app.item("onboardingTitle")->property("item").value<QQuickItem *>();
        const qreal titleHome = oldTitle->mapToScene({0, 0}).x();
        tap(app.window(), app.item("continueButton"));

        QPointer<QQuickItem> logo = app.item("welcomeLogo");
        QVERIFY(logo);
        // Leaning left: its top is further towards the leading side than its bottom, and it has moved that way.
        const auto turnedAway = [&] {
            const QPointF top = logo->mapToScene(QPointF(logo->width() / 2, 0));
            const QPointF bottom = logo->mapToScene(QPointF(logo->width() / 2, logo->height()));
            return top.x() < bottom.x() - 10 && bottom.x() < middle - 10;
        };
        QTRY_VERIFY(logo && turnedAway());
        QTRY_VERIFY(oldTitle && oldTitle->mapToScene({0, 0}).x() < titleHome - 10
                    && oldTitle->parentItem()->opacity() < 1);
        QTRY_VERIFY(!logo && !oldTitle);

        for (int next = 1; next < 4; ++next)
            tap(app.window(), app.item("continueButton"));
        QQuickItem *host = app.item("onboardingHost");
        QTRY_VERIFY(host->opacity() < 1 && app.item("tabContent")->opacity() < 1);
        QVERIFY(!host->isEnabled());
        QTRY_VERIFY(!app.screen("onboardingHost"));
        QCOMPARE(app.item("tabContent")->opacity(), 1.0);
    }

    // The demo chat builds itself up: nothing at first, then one element
    // every 0.35 s until the card.
    void demoChatAppearsStageByStage()
    {
        AppHarness app;
        QVERIFY(launchFresh(app));
        for (int page = 0; page < 3; ++page)
            tap(app.window(), app.item("continueButton"));
        QTRY_VERIFY(app.item("demoBubble0"));
        QVERIFY(!app.item("demoBubble0")->isVisible());
        // The student's first bubble as it appears: see-through, at 0.8, below the page.
        QQuickItem *student = app.item("demoBubble1");
        QQuickItem *page = app.item("onboardingPage");
        QRectF arriving;
        qreal arrivingScale = 0;
        qreal arrivingOpacity = 1;
        connect(student, &QQuickItem::visibleChanged, this, [&] {
            arriving = student->mapRectToScene(student->boundingRect());
            arrivingScale = student->scale();
            arrivingOpacity = student->opacity();
        });
        QVERIFY(!app.item("demoResultCard")->isVisible());
        QTRY_VERIFY(app.item("demoBubble0")->isVisible());
        QVERIFY(!app.item("demoBubble1")->isVisible());
        QTRY_VERIFY(app.item("demoResultCard")->isVisible());
        for (const char *bubble : {"demoBubble0", "demoBubble1", "demoBubble2", "demoBubble3"})
            QVERIFY(app.item(bubble)->isVisible());
        // The last stage stays.
        QObject *chat = app.item("onboardingPage")->property("item").value<QObject *>();
        QCOMPARE(chat->property("animationStage").toInt(), 5);
        QTest::qWait(500);
        QCOMPARE(chat->property("animationStage").toInt(), 5);
        QCOMPARE(app.item("demoBubble1")->property("isUserMessage").toBool(), true);
        QCOMPARE(arrivingScale, 0.8);
        QCOMPARE(arrivingOpacity, 0.0);
        QVERIFY(arriving.top() >= page->mapToScene(QPointF(0, page->height())).y() - 1);
        // It grows from its bottom trailing corner and rises straight up.
        QTRY_COMPARE(student->scale(), 1.0);
        const QRectF settled = student->mapRectToScene(student->boundingRect());
        QCOMPARE(qRound(arriving.right()), qRound(settled.right()));
        QCOMPARE(app.item("demoBubble2")->property("isUserMessage").toBool(), false);
    }
};

QTEST_MAIN(TestOnboardingView)

} // namespace tst_OnboardingView

#include "tst_OnboardingView.moc"
