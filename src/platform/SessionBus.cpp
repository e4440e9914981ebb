/*
 * Opens the session-bus connection early on a thread of its own, and only in D-Bus builds running
 * on X11 or Wayland.
 */
#include "platform/SessionBus.h"

#include <QGuiApplication>
#include <QString>

#ifdef VARLO_SESSION_BUS
#include <QDBusConnection>
#endif

std::future<void> SessionBus::connectAhead()
{
#ifdef VARLO_SESSION_BUS
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
        return std::async(std::launch::async, [] { QDBusConnection::sessionBus(); });
#endif
    // A default future has no shared state, so callers must check valid() before waiting on it.
    return {};
}
