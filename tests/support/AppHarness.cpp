/*
 * Builds and drives the whole app for tests. The constructor starts the fake cloud function,
 * points the functions emulator variable at it, opens the store and the launch in the chosen
 * folder, and installs a scripted camera backend. launch() runs the app's start, can move the
 * window to a screen of another device pixel ratio, and waits until the window is exposed, active
 * and at that ratio. Lookups go from the window to the root host's screen property and on to its
 * view model and navigation, or search the item tree by object name. Each lookup returns null
 * while its window or item does not exist.
 */
#include "support/AppHarness.h"

#include "app/Dependencies.h"
#include "platform/FunctionsConfiguration.h"
#include "support/ItemTree.h"
#include "support/RatioScreens.h"
#include "support/UserInput.h"
#include "views/Root/RootNavigation.h"
#include "views/Root/RootViewModel.h"

#include <QDir>
#include <QScreen>
#include <QTest>

// m_temporary is declared before m_directory and so already exists here; the preferences file
// lives in the chosen folder.
AppHarness::AppHarness(const QString &folder)
    : m_directory(folder.isEmpty() ? m_temporary.path() : folder)
    , m_store(std::make_unique<KeyValueStore>(m_directory.filePath(QStringLiteral("preferences.json"))))
{
    // Set before the network service is first made, so no chat leaves the machine.
    if (!m_cloudFunction.start())
        qFatal("The fake cloud function could not listen on loopback");
    // Every chat without a queued reply gets this text.
    m_cloudFunction.setDefaultReply(FakeReply::answer(QStringLiteral("An answer.")));
    // The app calls the project it ships with, through the emulator address.
    const FunctionsConfiguration shipped = FunctionsConfiguration::fromAppResources();
    // The fake serves the shipped project and region, so requests built from the shipped
    // configuration reach it.
    m_cloudFunction.serveProject(shipped.projectId, shipped.region);
    qputenv(FunctionsConfiguration::emulatorHostVariable, m_cloudFunction.emulatorHost().toUtf8());
    m_launch = std::make_unique<AppLaunch>(*m_store, databasePath());
    auto camera = std::make_unique<ScriptedCameraBackend>();
    // A raw pointer is kept before ownership moves into the dependencies.
    m_camera = camera.get();
    delegate().dependencies().setCameraBackend(std::move(camera));
}

// The launch ends as the app's does: the window first, then the chats, then the services.
AppHarness::~AppHarness() = default;

bool AppHarness::launch(std::optional<qreal> devicePixelRatio)
{
    // Fails when the app's own start fails, before anything is shown.
    if (!m_launch->start())
        return false;
    QQuickWindow *shown = window();
    // With no ratio requested, the window's current ratio is the target, so no move happens.
    const qreal ratio = devicePixelRatio.value_or(shown->devicePixelRatio());
    if (!qFuzzyCompare(shown->devicePixelRatio(), ratio)) {
        QScreen *screen = RatioScreens::screen(ratio);
        // Null when no screen of that ratio is installed.
        if (!screen)
            return false;
        // Moved with its size in points; the platform keeps its pixels otherwise.
        const QSize size = shown->size();
        shown->setScreen(screen);
        // Keeps the size in points and places the window at the new screen's top-left.
        shown->setGeometry(QRect(screen->geometry().topLeft(), size));
    }
    if (!rootView() || !QTest::qWaitForWindowExposed(shown))
        return false;
    // A display without a window manager activates nothing by itself; the
    // launch shows the window on the loop's first turn.
    shown->requestActivate();
    // The ratio is polled for up to 3 s, since it may take event turns to follow the screen
    // change.
    return QTest::qWaitForWindowActive(shown)
        && QTest::qWaitFor([&] { return qFuzzyCompare(shown->devicePixelRatio(), ratio); }, 3000);
}

QQuickWindow *AppHarness::window() const
{
    return m_launch->window();
}

QQuickItem *AppHarness::rootView() const
{
    QQuickWindow *shown = window();
    if (!shown)
        return nullptr;
    // rootHost holds the root screen in its screen property; null until both exist.
    auto *host = shown->findChild<QQuickItem *>(QStringLiteral("rootHost"));
    return host ? host->property("screen").value<QQuickItem *>() : nullptr;
}

RootViewModel *AppHarness::viewModel() const
{
    QQuickItem *root = rootView();
    return root ? root->property("viewModel").value<RootViewModel *>() : nullptr;
}

RootNavigation *AppHarness::navigation() const
{
    QQuickItem *root = rootView();
    return root ? root->property("navigation").value<RootNavigation *>() : nullptr;
}

QQuickItem *AppHarness::item(const QString &objectName) const
{
    QQuickWindow *shown = window();
    if (!shown)
        return nullptr;
    // findChild walks QObject children; items linked only as visual children are then searched
    // from the content item through ItemTree.
    if (auto *found = shown->findChild<QQuickItem *>(objectName))
        return found;
    return ItemTree::named(shown->contentItem(), objectName);
}

QQuickItem *AppHarness::screen(const QString &hostName) const
{
    QQuickItem *host = item(hostName);
    return host ? host->property("screen").value<QQuickItem *>() : nullptr;
}

bool AppHarness::sheetAtRest(const QString &sheetName) const
{
    // Polls up to 5 s for the sheet to exist with covering true, then waits for a frame drawn in
    // that state.
    return QTest::qWaitFor([&] {
        const QQuickItem *sheet = item(sheetName);
        return sheet && sheet->property("covering").toBool();
    }, 5000) && UserInput::waitForDrawn(window());
}

void AppHarness::plantReturningStudent()
{
    m_store->set(true, QStringLiteral("launchedBefore"));
    // Stores the current short version, so no what's-new screen is due.
    m_store->set(QStringLiteral(VARLO_SHORT_VERSION), QStringLiteral("whatsNewVersion"));
}

bool AppHarness::launchToTabs(const QString &theme, std::optional<qreal> devicePixelRatio)
{
    plantReturningStudent();
    if (!theme.isEmpty())
        m_store->set(theme, QStringLiteral("aiChat.settings.appearancePreference.preferredTheme"));
    return launch(devicePixelRatio) && endSplash();
}

bool AppHarness::endSplash()
{
    RootViewModel *model = viewModel();
    if (!model)
        return false;
    model->endSplash();
    QQuickItem *splash = item(QStringLiteral("splash"));
    // The splash pointer is polled for up to 3 s until its fade leaves it invisible.
    if (!splash || !QTest::qWaitFor([splash] { return !splash->isVisible(); }, 3000))
        return false;
    // With onboarding shown the tabs are not made, so the end of the splash is enough.
    if (model->shouldPresentOnboarding())
        return true;
    // Waits up to 10 s for the tab screens behind Home to be made.
    return QTest::qWaitFor([this] { return tabsBehindHomeMade(); }, 10000);
}

bool AppHarness::tabsBehindHomeMade() const
{
    // True only when all three hosts hold a screen.
    for (const QString &host : {QStringLiteral("tutorHost"), QStringLiteral("historyHost"), QStringLiteral("settingsHost")}) {
        if (!screen(host))
            return false;
    }
    return true;
}

bool AppHarness::snapshot(const QString &name) const
{
    QQuickWindow *shown = window();
    if (!shown)
        return false;
    // Creates the output folder if needed. Returns false when there is no window or the PNG cannot
    // be saved.
    QDir().mkpath(QStringLiteral(VARLO_TEST_OUTPUT_DIR));
    return shown->grabWindow().save(QDir(QStringLiteral(VARLO_TEST_OUTPUT_DIR)).filePath(name + QStringLiteral(".png")));
}
