/*
 * Moves the gradient points on a timer, and only while active. Setting running, the item's
 * visibility, a scene change and the window being shown or hidden all lead to updateActive. That
 * method starts or stops the timer, and advance emits pointsChanged when the clock phase has
 * moved.
 */
#include "views/Common/BorderGradientMotion.h"

#include <QQuickWindow>
#include <QScreen>

#include <cmath>

BorderGradientMotion::BorderGradientMotion(QQuickItem *parent)
    : QQuickItem(parent)
{
    // A precise timer keeps ticks close to the short refresh interval.
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, &BorderGradientMotion::advance);
    // A change in the item's own visibility can start or stop the motion.
    connect(this, &QQuickItem::visibleChanged, this, [this] { updateActive(window()); });
}

void BorderGradientMotion::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged();
    updateActive(window());
}

qreal BorderGradientMotion::phase(const QDateTime &time)
{
    const qreal periods = qreal(time.toMSecsSinceEpoch()) / 1000.0 / period;
    return periods - std::floor(periods);
}

QPointF BorderGradientMotion::startPoint(qreal p)
{
    if (p < 0.25)
        return {4 * p, 0};
    if (p < 0.5)
        return {1, 4 * (p - 0.25)};
    if (p < 0.75)
        return {1 - 4 * (p - 0.5), 1};
    return {0, 1 - 4 * (p - 0.75)};
}

QPointF BorderGradientMotion::endPoint(qreal p)
{
    const QPointF start = startPoint(p);
    return {1 - start.x(), 1 - start.y()};
}

void BorderGradientMotion::advance()
{
    const qreal now = phase(QDateTime::currentDateTimeUtc());
    // An unchanged phase emits nothing, so rings do not redraw for nothing.
    if (now == m_phase)
        return;
    m_phase = now;
    emit pointsChanged();
}

void BorderGradientMotion::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemSceneChange) {
        // Drops the previous window's signal, so only the current window's visibility counts.
        disconnect(m_windowShown);
        QQuickWindow *window = data.window;
        if (window)
            m_windowShown = connect(window, &QWindow::visibleChanged, this,
                                    [this, window] { updateActive(window); });
        // Also runs with a null window, which stops the timer when the item leaves its window.
        updateActive(window);
    }
    QQuickItem::itemChange(change, data);
}

void BorderGradientMotion::updateActive(const QQuickWindow *window)
{
    const bool active = m_running && isVisible() && window && window->isVisible();
    if (active == m_active)
        return;
    m_active = active;
    if (active) {
        // The points catch up with the clock at once, before the first tick.
        advance();
        // One step per refresh of the screen: frames beyond it are never seen.
        const qreal refreshRate = window->screen() ? window->screen()->refreshRate() : 0;
        // A 144 Hz screen gives round(6.94) = 7 ms. With no screen, or a rate of 0, the 60 Hz
        // fallback gives 17 ms.
        m_frames.start(qRound(1000.0 / (refreshRate > 0 ? refreshRate : 60.0)));
    } else {
        m_frames.stop();
    }
    emit activeChanged();
}
