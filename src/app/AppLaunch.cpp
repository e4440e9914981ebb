#include "app/AppLaunch.h"

#include "app/Dependencies.h"
#include "app/DestroyedWindowQuits.h"
#include "app/OfflineNetworkAccess.h"
#include "app/UiFont.h"
#include "app/ViewsBuilder.h"
#include "common/ImageResource.h"
#include "common/KeyValueStore.h"
#include "common/ResourceImageProvider.h"
#include "formulo/RenderingWorker.h"
#include "platform/PrivateFiles.h"
#include "platform/SessionBus.h"
#include "platform/WindowBackground.h"
#include "views/Chat/ConversationSession.h"
#include "views/Scan/PhotoImport.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QStandardPaths>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>

#include <cstdlib>

#include <functional>
#include <memory>

namespace {

// The app font's files and the window's icon are read on a thread of their
// own while the engine and the window are set up: the main thread has no
// time to spare then, and none while the render thread draws the first
// frame either, since it waits for that frame.
std::shared_future<QImage> prepareLooks()
{
    return std::async(std::launch::async, [] {
        UiFont::prepare();
        return ImageResource::appIcon().image(QSize(256, 256));
    }).share();
}

// The splash has no text, so the app font is put in place once the first
// frame is drawn. Queued from the render thread, this runs before the GUI
// thread learns the frame was swapped, so before anything with text is made.
void installLooksAfterFirstFrame(QQuickWindow &window, std::shared_future<QImage> looks)
{
    const auto install = [looks] {
        UiFont::install();
        QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(looks.get())));
    };
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
            &window, &QQuickWindow::afterSynchronizing, &window,
            [connection, install] {
                QObject::disconnect(*connection);
                // A render loop without its own thread syncs on this one.
                if (QThread::currentThread() == qApp->thread())
                    install();
                else
                    QMetaObject::invokeMethod(qApp, install, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
}

// The window is shown on the loop's first turn, after the stored theme has
// reached the root view, so its colour is the splash's own; until the first
// frame is drawn the platform fills the window with it, not with black.
void showInItsColour(QQuickWindow &window)
{
    const auto fill = [&window] { WindowBackground::fill(window, window.color()); };
    QObject::connect(&window, &QQuickWindow::colorChanged, &window, fill);
    QMetaObject::invokeMethod(
            &window,
            [&window, fill] {
                window.create();
                fill();
                window.show();
            },
            Qt::QueuedConnection);
}

// Runs the event loop until `done` or the time is up. A chat's last holder
// lets it go with a deferred delete, which the loop carries out.
void runUntil(std::chrono::milliseconds bound, const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(bound);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    poll.start();
    if (!done())
        loop.exec();
}

bool noChatAtWork()
{
    return ConversationSession::liveCount() == 0;
}

// What chats still do is wait for answers: nobody is left to read them.
bool onlyAnswersAwaited()
{
    return ConversationSession::liveCount() == ConversationSession::awaitingAnswerCount();
}

} // namespace

AppLaunch::AppLaunch() : AppLaunch(Places{}) {}

AppLaunch::AppLaunch(KeyValueStore &preferences, const QString &databasePath)
    : AppLaunch(Places{&preferences, databasePath})
{
}

AppLaunch::AppLaunch(Places places)
    : m_sessionBus(SessionBus::connectAhead())
    , m_looks(prepareLooks())
{
    // Before any standard folder is asked for: they are named after the app.
    QGuiApplication::setApplicationName(QStringLiteral("Varlo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Varlo"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VARLO_SHORT_VERSION));
    const auto folderOf = [](const QString &file) { return QFileInfo(file).absolutePath(); };
    const QString data = places.databasePath.isEmpty()
                                 ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                 : folderOf(places.databasePath);
    const QString config = places.preferences
                                   ? folderOf(places.preferences->filePath())
                                   : QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Files an earlier version left open to every local user are narrowed before anything is read.
    for (const QString &folder : {data, config})
        PrivateFiles::tighten(folder);
    m_preferences = places.preferences ? places.preferences : &KeyValueStore::standard();
    m_delegate = std::make_unique<AppDelegate>(*m_preferences, places.databasePath);
    m_engine = std::make_unique<QQmlApplicationEngine>();
}

AppLaunch::~AppLaunch()
{
    // The window and its screens go first: a chat that closes now may ask for its title.
    m_destroyedWindowQuits.reset();
    m_engine.reset();
    // Titles and saves are waited for a while; an answer still awaited is not,
    // so the app ends as promptly as without one and a relaunch never meets it
    // at work on the store. Its question is stored only with its answer:
    // dropped now, nothing of that turn is stored.
    runUntil(requestGrace, onlyAnswersAwaited);
    if (!noChatAtWork()) {
        // What is still on the wire is dropped with its handler, and the chats those held go with it.
        m_delegate->dependencies().stopNetwork();
        runUntil(settleGrace, noChatAtWork);
    }
    // The store commits its last writes as it goes; their completions, and
    // whatever else the services queued, are delivered while the application
    // still takes events, so nothing is left to post during its destruction.
    m_delegate.reset();
    runUntil(settleGrace, noChatAtWork);
    QCoreApplication::sendPostedEvents();
    // endProcess may end the process without running static destructors.
    m_preferences->waitForWrites();
}

int AppLaunch::endProcess(int code)
{
    if (PhotoImport::isRunning())
        std::_Exit(code);
    return code;
}

bool AppLaunch::start()
{
    m_delegate->applicationDidFinishLaunching();

    OfflineNetworkAccess::installInto(*m_engine);
    ResourceImageProvider::installInto(*m_engine);
    ViewsBuilder &builder = m_delegate->viewsBuilder();
    QQmlEngine::setObjectOwnership(&builder, QQmlEngine::CppOwnership);
    m_engine->setInitialProperties({{QStringLiteral("viewsBuilder"), QVariant::fromValue(&builder)}});
    // The converter's warm-up, a thread of its own, waits until the splash
    // has faded out rather than take the cores Home's first frame is drawn on.
    QObject::connect(&builder, &ViewsBuilder::launchSettled, &builder, &Formulo::RenderingWorker::warmUp,
                     Qt::SingleShotConnection);
    m_engine->load(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Varlo/app/AppWindow.qml")));
    QQuickWindow *shown = window();
    if (!shown)
        return false;
    installLooksAfterFirstFrame(*shown, m_looks);
    showInItsColour(*shown);
    m_destroyedWindowQuits = std::make_unique<DestroyedWindowQuits>(*shown);
    return true;
}

QQuickWindow *AppLaunch::window() const
{
    const QList<QObject *> roots = m_engine->rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}
