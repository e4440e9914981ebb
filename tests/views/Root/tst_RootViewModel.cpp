/*
 * Checks how RootViewModel picks the launch presentation and the colour scheme, each case starting
 * from a fresh temporary store. Launch seeds the launch flag, the what's-new version and the
 * theme, then builds the view model from two StoragePublishers whose callbacks write values back
 * into UserStorage, so tests can read storage and publisher alike. Ending the splash chooses
 * onboarding, the what's-new sheet or nothing, by comparing the stored version with the
 * application version set by init. The colour scheme follows the theme publisher only after the
 * event loop has turned.
 */
#include "common/KeyValueStore.h"
#include "common/StoragePublisher.h"
#include "common/UserStorage.h"
#include "support/HostedServiceRecords.h"
#include "views/Root/RootViewModel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace tst_RootViewModel {

class TestRootViewModel : public QObject
{
    Q_OBJECT

    // A fresh install's stored values, with publishers that write back to them.
    struct Launch
    {
        // Declared first so the directory exists before the store opens its file inside it;
        // members initialise in declaration order, and the directory is destroyed last.
        QTemporaryDir directory;
        KeyValueStore store{directory.filePath(QStringLiteral("preferences.json"))};
        UserStorage userStorage{store};
        // Each publisher starts from the stored value, and its callback writes new values back
        // through userStorage, so storage and publisher can be compared after a run.
        StoragePublisher<Theme> theme{userStorage.preferredTheme(),
                                      [this](const Theme &value) { userStorage.setPreferredTheme(value); }};
        StoragePublisher<QString> whatsNew{userStorage.whatsNewShown(),
                                           [this](const QString &value) { userStorage.setWhatsNewShown(value); }};
        std::unique_ptr<RootViewModel> viewModel;

        // The view model is built last, after every seed. A seeded version goes both to storage
        // and to the publisher, because the publisher took its starting value before this body
        // ran.
        Launch(bool launchedBefore, const std::optional<QString> &storedWhatsNew,
               std::optional<Theme> storedTheme = std::nullopt)
        {
            if (launchedBefore)
                store.set(true, UserStorage::launchedBeforeKey);
            if (storedWhatsNew) {
                userStorage.setWhatsNewShown(*storedWhatsNew);
                whatsNew.setValue(*storedWhatsNew);
            }
            if (storedTheme) {
                // The theme is written straight into the store under its raw value and key, and is
                // also pushed into the publisher for the same reason.
                store.set(rawValue(*storedTheme), QStringLiteral("aiChat.settings.appearancePreference.preferredTheme"));
                theme.setValue(*storedTheme);
            }
            viewModel = std::make_unique<RootViewModel>(theme, whatsNew, store);
        }
    };

    HostedServiceRecords m_records;

private slots:
    // Runs before each test function, so tests that change the version do not carry it into the
    // next one.
    void init() { QCoreApplication::setApplicationVersion(QStringLiteral("2.1")); }

    void startsWithTheSplashAndNothingPresented()
    {
        Launch launch(false, std::nullopt);
        QVERIFY(launch.viewModel->showSplash());
        QVERIFY(!launch.viewModel->shouldPresentOnboarding());
        QVERIFY(!launch.viewModel->isWhatsNewPresented());
        QCOMPARE(launch.viewModel->colorScheme(), std::optional<ColorScheme>());
        // Evaluating while the splash is up presents nothing and stores nothing.
        launch.viewModel->setShowSplash(true);
        QVERIFY(!launch.viewModel->shouldPresentOnboarding());
        // Nothing stored reads as "0", the same value the never-stored row expects after the
        // splash ends.
        QCOMPARE(launch.userStorage.whatsNewShown(), QStringLiteral("0"));
    }

    // On a first launch onboarding wins, and the current version replaces any stored one.
    // Otherwise the sheet shows only when the stored text sorts before "2.1" as a string, and
    // storage is left as it was. "10.0" shows it because '1' sorts before '2'. "2.10" does not,
    // because it extends "2.1".
    void endingTheSplashPicksTheLaunchPresentation_data()
    {
        QTest::addColumn<bool>("launchedBefore");
        QTest::addColumn<std::optional<QString>>("storedWhatsNew");
        QTest::addColumn<bool>("onboarding");
        QTest::addColumn<bool>("whatsNew");
        QTest::addColumn<QString>("storedAfter");

        const auto none = std::optional<QString>();
        const auto stored = [](const char *version) { return std::optional<QString>(QString::fromLatin1(version)); };
        QTest::newRow("first launch") << false << none << true << false << "2.1";
        QTest::newRow("first launch over an old version") << false << stored("2.0") << true << false << "2.1";
        QTest::newRow("never stored") << true << none << false << true << "0";
        QTest::newRow("0") << true << stored("0") << false << true << "0";
        QTest::newRow("2.0") << true << stored("2.0") << false << true << "2.0";
        QTest::newRow("2.0.9") << true << stored("2.0.9") << false << true << "2.0.9";
        QTest::newRow("empty") << true << stored("") << false << true << "";
        QTest::newRow("10.0 sorts before as text") << true << stored("10.0") << false << true << "10.0";
        QTest::newRow("2.1") << true << stored("2.1") << false << false << "2.1";
        QTest::newRow("2.1.1") << true << stored("2.1.1") << false << false << "2.1.1";
        QTest::newRow("2.10 sorts after as text") << true << stored("2.10") << false << false << "2.10";
        QTest::newRow("3.0") << true << stored("3.0") << false << false << "3.0";
    }
    void endingTheSplashPicksTheLaunchPresentation()
    {
        QFETCH(bool, launchedBefore);
        QFETCH(std::optional<QString>, storedWhatsNew);
        QFETCH(bool, onboarding);
        QFETCH(bool, whatsNew);
        QFETCH(QString, storedAfter);

        Launch launch(launchedBefore, storedWhatsNew);
        launch.viewModel->endSplash();
        QVERIFY(!launch.viewModel->showSplash());
        QCOMPARE(launch.viewModel->shouldPresentOnboarding(), onboarding);
        QCOMPARE(launch.viewModel->isWhatsNewPresented(), whatsNew);
        QCOMPARE(launch.userStorage.whatsNewShown(), storedAfter);
        // The publisher the view model was given must hold the same version as storage.
        QCOMPARE(launch.whatsNew.value(), storedAfter);
    }

    void firstLaunchWithoutAVersionStoresZero()
    {
        // With an empty application version, a first launch stores "0" rather than the empty
        // string, overwriting the seeded "2.0".
        QCoreApplication::setApplicationVersion(QString());
        Launch launch(false, QStringLiteral("2.0"));
        launch.viewModel->endSplash();
        QVERIFY(launch.viewModel->shouldPresentOnboarding());
        QCOMPARE(launch.userStorage.whatsNewShown(), QStringLiteral("0"));
    }

    // An equal assignment evaluates again; the same version is neither
    // written nor announced a second time.
    void endingTheSplashAgainEvaluatesAgain()
    {
        Launch launch(false, std::nullopt);
        QObject context;
        QStringList announced;
        // Anything the subscription delivers for the current value is flushed and cleared, so only
        // versions published afterwards are counted.
        launch.whatsNew.subscribe(&context, [&](const QString &value) { announced.append(value); });
        QCoreApplication::processEvents();
        announced.clear();

        launch.viewModel->endSplash();
        // Dismissing onboarding first makes the equal splash assignment observable: it must turn
        // onboarding back on, since the launch flag is still unset.
        launch.viewModel->setShouldPresentOnboarding(false);
        QSignalSpy splashChanges(launch.viewModel.get(), &RootViewModel::showSplashChanged);
        launch.viewModel->setShowSplash(false);
        QCOMPARE(splashChanges.size(), 0);
        QVERIFY(launch.viewModel->shouldPresentOnboarding());
        QCoreApplication::processEvents();
        // Both evaluations stored "2.1", but subscribers heard it once.
        QCOMPARE(announced, QStringList({"2.1"}));
    }

    // Finishing the onboarding does not evaluate again, so the what's-new
    // sheet never follows it in the same run.
    void noWhatsNewAfterTheOnboardingInTheSameRun()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("2.0"));
        Launch launch(false, std::nullopt);
        launch.viewModel->endSplash();
        // Marks the launch as done, as finishing onboarding would, before onboarding is dismissed.
        launch.store.set(true, UserStorage::launchedBeforeKey);
        launch.viewModel->setShouldPresentOnboarding(false);
        QVERIFY(!launch.viewModel->isWhatsNewPresented());
    }

    void colorSchemeFollowsTheStoredThemeOnALaterTurn_data()
    {
        QTest::addColumn<std::optional<Theme>>("storedTheme");
        QTest::addColumn<QString>("scheme");
        QTest::newRow("default is dark") << std::optional<Theme>() << "dark";
        QTest::newRow("light") << std::optional(Theme::light) << "light";
        // An empty name stands for no forced scheme, matching the empty optional that colorScheme
        // gives for the system theme.
        QTest::newRow("system forces nothing") << std::optional(Theme::system) << "";
    }
    void colorSchemeFollowsTheStoredThemeOnALaterTurn()
    {
        QFETCH(std::optional<Theme>, storedTheme);
        QFETCH(QString, scheme);
        Launch launch(true, QStringLiteral("2.1"), storedTheme);
        // Right after construction no scheme is applied, whatever the stored theme.
        QCOMPARE(launch.viewModel->colorSchemeName(), QString());
        QCoreApplication::processEvents();
        QCOMPARE(launch.viewModel->colorSchemeName(), scheme);
    }

    void changingTheThemeChangesTheSchemeOnTheNextTurn()
    {
        Launch launch(true, QStringLiteral("2.1"));
        QCoreApplication::processEvents();
        QCOMPARE(launch.viewModel->colorScheme(), std::optional(ColorScheme::dark));
        QSignalSpy changes(launch.viewModel.get(), &RootViewModel::colorSchemeChanged);
        launch.theme.setValue(Theme::light);
        // Setting the theme changes nothing synchronously.
        QCOMPARE(changes.size(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(launch.viewModel->colorScheme(), std::optional(ColorScheme::light));
        launch.theme.setValue(Theme::system);
        QCoreApplication::processEvents();
        QCOMPARE(launch.viewModel->colorScheme(), std::optional<ColorScheme>());
        // One change for dark to light, one for light to no scheme.
        QCOMPARE(changes.size(), 2);
    }
};

// Runs on a core application without a GUI, since no view is drawn.
QTEST_GUILESS_MAIN(TestRootViewModel)

} // namespace tst_RootViewModel

#include "tst_RootViewModel.moc"
