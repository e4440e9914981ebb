#pragma once

#include "app/AppDelegate.h"

#include <QQmlApplicationEngine>

#include <memory>

class QQuickWindow;

// What the app does between its application object and its event loop: the
// launch handler (hosted services, the two user properties), then the window
// with the root view. Shared by main() and the start-up benchmark, so the
// benchmark times the app's own road to its first frame.
class AppLaunch
{
public:
    AppLaunch();

    // False when the window could not be made.
    bool start();
    QQuickWindow *window() const;

private:
    // Made once the app's name is set: its stores live under that name.
    std::unique_ptr<AppDelegate> m_delegate;
    QQmlApplicationEngine m_engine;
};
