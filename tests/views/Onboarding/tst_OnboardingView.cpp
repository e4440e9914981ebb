#include "support/AppHarness.h"
#include "support/ScreenGestures.h"
#include "views/Common/AppAddresses.h"
#include "views/Root/RootViewModel.h"

#include <QJsonArray>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

using ScreenGestures::tap;

namespace {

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

} // namespace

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
        QCoreApplication::setApplicationVersion(QStringLiteral("2.1"));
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
        QStringList expectedEvents;
        for (int page = 0; page < titles.size(); ++page) {
            expectedEvents << QStringLiteral("onboarding_screen_%1_shown %1").arg(page + 1);
            QTRY_COMPARE(onboardingEvents(app.records()), expectedEvents);
            QCOMPARE(app.item("onboardingTitle")->property("text").toString(), titles[page]);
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
        QVERIFY(launchFresh(app));
        QTest::qWait(500);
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
        QCOMPARE(app.item("demoBubble2")->property("isUserMessage").toBool(), false);
    }
};

QTEST_MAIN(TestOnboardingView)
#include "tst_OnboardingView.moc"
