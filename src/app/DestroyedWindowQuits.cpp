/*
 * Installed as a native event filter for as long as it lives. It quits the application when X
 * reports the destruction of the window whose id was taken at construction. Qt still receives
 * every event, matched or not.
 */
#include "app/DestroyedWindowQuits.h"

#include <QCoreApplication>

#include <xcb/xproto.h>

DestroyedWindowQuits::DestroyedWindowQuits(QWindow &window)
    : m_window(window.winId())
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

DestroyedWindowQuits::~DestroyedWindowQuits()
{
    // The application object may already be gone at this point, and then there is no filter left
    // to remove.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool DestroyedWindowQuits::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The high bit marks an event another client sent.
    if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY
        && reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window == m_window)
        QCoreApplication::quit();
    // Returning false lets Qt handle the destroy notice as well.
    return false;
}
