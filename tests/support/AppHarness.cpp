#include "support/AppHarness.h"

#include "app/AppLaunch.h"
#include "app/Dependencies.h"
#include "app/OfflineNetworkAccess.h"
#include "app/RendererWarmUp.h"
#include "app/UiFont.h"
#include "app/ViewsBuilder.h"
#include "common/ResourceImageProvider.h"
#include "platform/FunctionsConfiguration.h"
#include "support/ItemTree.h"
#include "support/RatioScreens.h"
#include "views/Chat/ConversationSession.h"
#include "views/Root/RootNavigation.h"
#include "views/Root/RootViewModel.h"

#include <QDir>
#include <QScreen>
#include <QtTest>

AppHarness::AppHarness()
    : m_store(std::make_unique<KeyValueStore>(m_directory.filePath(QStringLiteral("preferences.json"))))
{
    // Set before the network service is first made, so no chat leaves the machine.
    if (!m_cloudFunction.start())
        qFatal("The fake cloud function could not listen on loopback");
    m_cloudFunction.setDefaultReply(FakeReply::answer(QStringLiteral("An answer.")));
    // The app calls the project it ships with, through the emulator address.
    const FunctionsConfiguration shipped = FunctionsConfiguration::fromAppResources();
    m_cloudFunction.serveProject(shipped.projectId, shipped.region);
    qputenv(FunctionsConfiguration::emulatorHostVariable, m_cloudFunction.emulatorHost().toUtf8());
    m_delegate = std::make_unique<AppDelegate>(*m_store, m_directory.filePath(QStringLiteral("VarloAI.sqlite")));
    auto camera = std::make_unique<ScriptedCameraBackend>();
    m_camera = camera.get();
    m_delegate->dependencies().setCameraBackend(std::move(camera));
}

// The window and its screens go first; closed chats then finish their work
// before the services they use go.
AppHarness::~AppHarness()
{
    m_engine.reset();
    if (!QTest::qWaitFor([] { return ConversationSession::liveCount() == 0; }, 15000))
        qFatal("AppHarness: a conversation was still at work when its services were to go");
    m_delegate.reset();
}

bool AppHarness::launch(std::optional<qreal> devicePixelRatio)
{
    UiFont::install();
    m_delegate->applicationDidFinishLaunching();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    OfflineNetworkAccess::installInto(*m_engine);
    ResourceImageProvider::installInto(*m_engine);
    ViewsBuilder &builder = m_delegate->viewsBuilder();
    QQmlEngine::setObjectOwnership(&builder, QQmlEngine::CppOwnership);
    m_engine->setInitialProperties({{QStringLiteral("viewsBuilder"), QVariant::fromValue(&builder)}});
    m_engine->load(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Varlo/app/AppWindow.qml")));
    QQuickWindow *shown = window();
    if (!shown)
        return false;
    warmUpRendererAfterFrames(*shown, AppLaunch::framesBeforeWarmUp);
    const qreal ratio = devicePixelRatio.value_or(shown->devicePixelRatio());
    if (!qFuzzyCompare(shown->devicePixelRatio(), ratio)) {
        QScreen *screen = RatioScreens::screen(ratio);
        if (!screen)
            return false;
        // Moved with its size in points; the platform keeps its pixels otherwise.
        const QSize size = shown->size();
        shown->setScreen(screen);
        shown->setGeometry(QRect(screen->geometry().topLeft(), size));
    }
    // A display without a window manager activates nothing by itself.
    shown->requestActivate();
    return rootView() && QTest::qWaitForWindowExposed(shown) && QTest::qWaitForWindowActive(shown)
        && QTest::qWaitFor([&] { return qFuzzyCompare(shown->devicePixelRatio(), ratio); }, 3000);
}

QQuickWindow *AppHarness::window() const
{
    if (!m_engine || m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
}

QQuickItem *AppHarness::rootView() const
{
    QQuickWindow *shown = window();
    if (!shown)
        return nullptr;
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
    if (auto *found = shown->findChild<QQuickItem *>(objectName))
        return found;
    return ItemTree::named(shown->contentItem(), objectName);
}

QQuickItem *AppHarness::screen(const QString &hostName) const
{
    QQuickItem *host = item(hostName);
    return host ? host->property("screen").value<QQuickItem *>() : nullptr;
}

bool AppHarness::launchToTabs(const QString &theme, std::optional<qreal> devicePixelRatio)
{
    m_store->set(true, QStringLiteral("launchedBefore"));
    m_store->set(QStringLiteral("2.1"), QStringLiteral("whatsNewVersion"));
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
    return splash && QTest::qWaitFor([splash] { return !splash->isVisible(); }, 3000);
}

bool AppHarness::snapshot(const QString &name) const
{
    QQuickWindow *shown = window();
    if (!shown)
        return false;
    QDir().mkpath(QStringLiteral(VARLO_TEST_OUTPUT_DIR));
    return shown->grabWindow().save(QDir(QStringLiteral(VARLO_TEST_OUTPUT_DIR)).filePath(name + QStringLiteral(".png")));
}
