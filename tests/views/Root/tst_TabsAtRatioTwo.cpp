/*
 * Takes reference snapshots of the two tab screens in dark and light themes, rendered at device
 * pixel ratio 2 through the app harness. Each row launches to the tabs and stores one conversation
 * so the history tab has an entry. It then taps the tab and waits for the theme's colour scheme
 * before grabbing the window.
 */
#include "support/AppHarness.h"
#include "app/Dependencies.h"
#include "support/StoredConversations.h"
#include "support/UserInput.h"
#include "views/Root/RootNavigation.h"
#include "views/Root/RootViewModel.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

// The tab screens inside the root view, with the tab bar, on a screen of
// device pixel ratio 2.
class TestTabsAtRatioTwo : public QObject
{
    Q_OBJECT
public:
    // QTest calls initMain before the application object exists, which is when the scale factor
    // must be in the environment.
    static void initMain() { qputenv("QT_SCALE_FACTOR", "2"); }

private slots:
    void initTestCase()
    {
        // Test mode points standard paths at test locations, away from the user's own data.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationVersion(QStringLiteral("2.1"));
    }

    void snapshots_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("theme");
        for (const char *tab : {"type", "history"}) {
            for (const char *theme : {"dark", "light"})
                QTest::addRow("%s %s", tab, theme) << tab << theme;
        }
    }
    void snapshots()
    {
        QFETCH(QString, tab);
        QFETCH(QString, theme);
        AppHarness app;
        QVERIFY(app.launchToTabs(theme));
        QCOMPARE(app.window()->devicePixelRatio(), 2.0);
        QVERIFY(storeConversation(app.delegate().dependencies().dataStore(),
                                  {QStringLiteral("c1"), QDateTime::currentDateTime(),
                                   QStringLiteral("Solving quadratic equations by completing the square"),
                                   ConversationStorageModel::PromptType::maths}));
        QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tab-") + tab)));
        QCOMPARE(app.navigation()->selectedTabName(), tab);
        // Polled, because the scheme is applied on a later event-loop turn.
        QTRY_COMPARE(app.viewModel()->colorSchemeName(), theme);
        QTest::qWait(100);
        const QImage image = app.window()->grabWindow();
        // 780 by 1688 pixels is a 390 by 844 window at ratio 2.
        QCOMPARE(image.size(), QSize(780, 1688));
        QVERIFY(app.snapshot(QStringLiteral("root-%1-%2@2x").arg(tab, theme)));
    }
};

QTEST_MAIN(TestTabsAtRatioTwo)
#include "tst_TabsAtRatioTwo.moc"
