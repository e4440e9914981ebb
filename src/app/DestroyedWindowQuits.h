#pragma once

#include <QAbstractNativeEventFilter>
#include <QWindow>

// On X, a window the display destroys without the window manager's close
// message (a forced close, `xdotool windowclose`) sends Qt no close event: the
// app would run on with no window. Its destruction ends the app as a closed
// window does. Lives on the main thread while the window does.
class DestroyedWindowQuits : public QAbstractNativeEventFilter
{
public:
    explicit DestroyedWindowQuits(QWindow &window);
    ~DestroyedWindowQuits() override;
    DestroyedWindowQuits(const DestroyedWindowQuits &) = delete;
    DestroyedWindowQuits &operator=(const DestroyedWindowQuits &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    const WId m_window;
};
