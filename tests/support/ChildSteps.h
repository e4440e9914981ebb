#pragma once

#include <QString>

class AppLaunch;
class QGuiApplication;
class QQuickItem;
class QQuickWindow;

// What the helper programs that tests run as child processes share: they
// launch the app as main() does, walk it with the mouse and keys, print
// "ready" and wait to be ended, as the system or the student ends the app.
namespace ChildSteps {

// Says on stderr which step failed; false.
bool failed(const char *step);
// The first shown item of this name under root once laid out; null after 10 s.
QQuickItem *shown(QQuickItem *root, const QString &objectName);
// Launched before, with this version's news seen: the tabs show once the splash ends.
// Call once the launch is made: it names the app, and so its store.
void skipFirstLaunch();
// Taps the tab once the splash has gone; the screen its host shows, null when it never does.
QQuickItem *openTab(QQuickWindow *window, const QString &tab, const QString &host);
// True once the window has drawn no frame for half a second: nothing on it
// moves any more. False when it still draws after 40 s.
bool untilStill(QQuickWindow *window);
// Prints "ready" and runs the event loop until SIGTERM or SIGINT, until the
// line "close" on the input closes the window, or until the line "quit key"
// presses the platform's Quit key in it; the app's exit code.
int readyUntilEnded(QGuiApplication &app, AppLaunch &launch);

} // namespace ChildSteps
