#pragma once

#include "app/AppDelegate.h"
#include "common/KeyValueStore.h"

#include <QImage>
#include <QQmlApplicationEngine>

#include <chrono>
#include <future>
#include <memory>

class DestroyedWindowQuits;
class QQuickWindow;

// What the app does between its application object and its event loop: the
// launch handler (hosted services, the two user properties), then the window
// with the root view; and, when it goes, the orderly end before the
// application object goes. Shared by main() and the start-up benchmark, so the
// benchmark times the app's own road to its first frame.
class AppLaunch
{
public:
    // Chats still at work when the app ends get this long to finish (a
    // closing chat asks for its title) before their requests are dropped;
    // answers still awaited are dropped at once.
    static constexpr std::chrono::milliseconds requestGrace{2000};
    // Then this long, once after the requests are dropped and once after
    // the services go, for their last saves: the app is gone within seconds.
    static constexpr std::chrono::milliseconds settleGrace{1000};

    // The app's own: preferences and conversations in the user's folders.
    AppLaunch();
    // Every step the same, but the preferences and the conversations are kept
    // where the caller says (a test's temporary folder).
    AppLaunch(KeyValueStore &preferences, const QString &databasePath);
    // The window and its screens, then the chats, then the services: nothing
    // is left to post an event while the application object is destroyed.
    ~AppLaunch();

    // Once the launch is gone: returns `code`, or ends the process with it at
    // once while a photo import is still decoding, whose result is dropped.
    // The application object's end would wait for the import; the app has
    // written all it keeps by now.
    static int endProcess(int code);

    // False when the window could not be made.
    bool start();
    QQuickWindow *window() const;
    AppDelegate &delegate() { return *m_delegate; }
    QQmlEngine *engine() const { return m_engine.get(); }

private:
    struct Places
    {
        KeyValueStore *preferences = nullptr;  // the standard store when null
        QString databasePath;                  // the standard path when empty
    };
    explicit AppLaunch(Places places);

    // The session bus, connected beside the set-up; see SessionBus.
    std::future<void> m_sessionBus;
    // The app font's files and the window's icon, read beside the set-up.
    std::shared_future<QImage> m_looks;
    KeyValueStore *m_preferences = nullptr;
    // Made once the app's name is set: its stores live under that name.
    std::unique_ptr<AppDelegate> m_delegate;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<DestroyedWindowQuits> m_destroyedWindowQuits;
};
