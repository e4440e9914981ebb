/*
 * Unit tests of RootNavigation, driven through a real RootViewModel with no window. Each test gets
 * a fresh preferences file in a temporary directory and a UserStorage over it. It also gets a
 * theme publisher whose writes are discarded and a what's-new publisher whose writes go back into
 * UserStorage. The tests call navigation methods, then check the selected tab, the open prompt,
 * the scan kind, the tutor identity and what reached the store. init builds the objects in
 * dependency order, and cleanup resets the navigation before the view model it was built from.
 */
#include "common/KeyValueStore.h"
#include "common/UserStorage.h"
#include "support/HostedServiceRecords.h"
#include "views/Root/RootNavigation.h"
#include "views/Root/RootViewModel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace tst_RootNavigation {

class TestRootNavigation : public QObject
{
    Q_OBJECT

    QTemporaryDir m_directory;
    std::unique_ptr<KeyValueStore> m_store;
    std::unique_ptr<UserStorage> m_userStorage;
    std::unique_ptr<StoragePublisher<Theme>> m_theme;
    std::unique_ptr<StoragePublisher<QString>> m_whatsNew;
    std::unique_ptr<RootViewModel> m_viewModel;
    std::unique_ptr<RootNavigation> m_navigation;

private slots:
    void init()
    {
        // The temporary directory lives for the whole test case, so the file is deleted before the
        // store opens it; every test then starts as a first launch with empty preferences.
        QFile::remove(m_directory.filePath("preferences.json"));
        m_store = std::make_unique<KeyValueStore>(m_directory.filePath("preferences.json"));
        m_userStorage = std::make_unique<UserStorage>(*m_store);
        // Starts dark; the setter ignores every change, so a theme change in these tests never
        // reaches the store.
        m_theme = std::make_unique<StoragePublisher<Theme>>(Theme::dark, [](const Theme &) {});
        // Seeded from what UserStorage holds; each published version is written back through
        // setWhatsNewShown, which lets closingWhatsNewStoresTheVersion read its result from
        // UserStorage.
        m_whatsNew = std::make_unique<StoragePublisher<QString>>(
            m_userStorage->whatsNewShown(),
            [this](const QString &version) { m_userStorage->setWhatsNewShown(version); });
        m_viewModel = std::make_unique<RootViewModel>(*m_theme, *m_whatsNew, *m_store);
        m_navigation = std::make_unique<RootNavigation>(*m_viewModel);
        // Set after the objects are made; closingWhatsNewStoresTheVersion overrides it for each of
        // its rows.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.1"));
    }
    void cleanup()
    {
        // The reverse of construction in init; the store and publishers stay until the next init
        // replaces them.
        m_navigation.reset();
        m_viewModel.reset();
    }

    void startsOnTheTypeTab()
    {
        QCOMPARE(m_navigation->selectedTab(), Tab::type);
        QCOMPARE(m_navigation->selectedPrompt(), std::nullopt);
        QCOMPARE(m_navigation->scanMode(), PromptType(PromptType::scan));
        QVERIFY(!m_navigation->isCameraPermissionPresented());
        // A tutor identity exists from construction, before any new chat has been started.
        QVERIFY(!m_navigation->tutorId().isNull());
    }

    // Where each category of the task picker leads: the chat sheet's kind,
    // and the scan tab's kind when it is a scan tile.
    void categoriesMapToKinds_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("sheetKind");
        QTest::addColumn<QString>("scanKind");
        QTest::newRow("maths") << "maths" << "math" << "math";
        // Example: "text" opens the plain scan sheet, yet the scan tab scans for the text kind; in
        // this table only maths and text have a scan kind of their own.
        QTest::newRow("text") << "text" << "scan" << "text";
        QTest::newRow("quizzes") << "quizzes" << "scan" << "scan";
        QTest::newRow("rewrite") << "rewrite" << "rewrite" << "scan";
        QTest::newRow("essay") << "essay" << "essay" << "scan";
        QTest::newRow("summary") << "summary" << "summary" << "scan";
        QTest::newRow("other") << "other" << "other" << "scan";
        QTest::newRow("tutor") << "tutor" << "tutor" << "scan";
    }
    void categoriesMapToKinds()
    {
        QFETCH(QString, category);
        QFETCH(QString, sheetKind);
        QFETCH(QString, scanKind);
        QCOMPARE(m_navigation->promptTypeFor(category), sheetKind);
        // selectScan alone moves to the scan tab, so the tab is checked straight after it with no
        // selectTab call.
        m_navigation->selectScan(category);
        QCOMPARE(m_navigation->selectedTab(), Tab::scan);
        QCOMPARE(m_navigation->scanModeName(), scanKind);
    }

    // A scan tab reached from the tab bar always scans for the plain kind.
    void leavingTheScanTabResetsItsKind()
    {
        m_navigation->selectScan(CategoryModel::maths);
        QCOMPARE(m_navigation->scanMode(), PromptType(PromptType::maths));
        // Leaving the scan tab forgets the maths kind; selecting scan again by name, as the tab
        // bar does, keeps the plain kind.
        m_navigation->selectTab(Tab::history);
        QCOMPARE(m_navigation->scanMode(), PromptType(PromptType::scan));
        m_navigation->select(QStringLiteral("scan"));
        QCOMPARE(m_navigation->scanMode(), PromptType(PromptType::scan));
    }

    void tabButtonsSignalASelectionEveryTime()
    {
        // Gathers the hosted-service records written while the test runs, the haptics file among
        // them.
        HostedServiceRecords records;
        m_navigation->select(QStringLiteral("history"));
        m_navigation->select(QStringLiteral("history"));
        m_navigation->select(QStringLiteral("nowhere"));
        QCOMPARE(m_navigation->selectedTab(), Tab::history);
        // Two entries: both "history" selections signal, the repeated one too, while the unknown
        // name "nowhere" neither moves the tab nor adds a record.
        QCOMPARE(records.read(QStringLiteral("haptics.jsonl")).size(), 2);
        m_navigation->selectTutor();
        QCOMPARE(m_navigation->selectedTab(), Tab::tutor);
    }

    void pickedCategoryOpensAndClosingClearsIt()
    {
        m_navigation->setSelectedPromptName(QStringLiteral("essay"));
        QCOMPARE(m_navigation->selectedPrompt(), std::optional<CategoryModel>(CategoryModel::essay));
        // An empty name is how the sheet closes, and it clears the prompt.
        m_navigation->setSelectedPromptName(QString());
        QCOMPARE(m_navigation->selectedPrompt(), std::nullopt);
    }

    void newTutorChatGetsANewIdentity()
    {
        const QUuid first = m_navigation->tutorId();
        QSignalSpy changes(m_navigation.get(), &RootNavigation::tutorIdChanged);
        m_navigation->startNewTutorChat();
        QVERIFY(m_navigation->tutorId() != first);
        // Exactly one change signal for one new chat, along with an identity different from the
        // first.
        QCOMPARE(changes.size(), 1);
    }

    void finishingTheOnboardingStoresTheFlagAndShowsTheTabs()
    {
        // The onboarding is only offered once the splash has ended on a first launch.
        m_viewModel->endSplash();
        QVERIFY(m_viewModel->shouldPresentOnboarding());
        m_navigation->finishOnboarding();
        // The launched-before flag is stored as true under UserStorage's key.
        QCOMPARE(m_store->object(UserStorage::launchedBeforeKey), std::optional<KeyValueStore::Value>(true));
        QVERIFY(!m_viewModel->shouldPresentOnboarding());
        // After the onboarding on a first launch, the what's-new sheet stays closed as well.
        QVERIFY(!m_viewModel->isWhatsNewPresented());
    }

    void closingWhatsNewStoresTheVersion_data()
    {
        QTest::addColumn<QString>("appVersion");
        QTest::addColumn<QString>("stored");
        QTest::newRow("with a version") << "2.1" << "2.1";
        // With an empty application version the stored value falls back to "0"; "2.0" is published
        // first, so either row shows a change.
        QTest::newRow("without a version") << "" << "0";
    }
    void closingWhatsNewStoresTheVersion()
    {
        QFETCH(QString, appVersion);
        QFETCH(QString, stored);
        m_whatsNew->setValue(QStringLiteral("2.0"));
        QCoreApplication::setApplicationVersion(appVersion);
        // Goes through m_whatsNew, whose setter in init writes the version into UserStorage, where
        // the comparison reads it.
        m_navigation->storeWhatsNewVersion();
        QCOMPARE(m_userStorage->whatsNewShown(), stored);
    }
};

// Runs under a core application only: nothing here needs a window.
QTEST_GUILESS_MAIN(TestRootNavigation)

} // namespace tst_RootNavigation

#include "tst_RootNavigation.moc"
