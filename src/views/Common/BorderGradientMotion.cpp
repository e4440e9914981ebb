#include "views/Common/BorderGradientMotion.h"

#include <QAbstractAnimation>
#include <QQuickWindow>

#include <cmath>

namespace {

// An endless animation: Qt Quick's animation driver ticks it once per frame
// and keeps frames coming only while it runs.
class FrameTicker : public QAbstractAnimation
{
public:
    explicit FrameTicker(BorderGradientMotion &motion)
        : m_motion(motion)
    {
    }
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int) override { m_motion.advance(); }

private:
    BorderGradientMotion &m_motion;
};

} // namespace

BorderGradientMotion::BorderGradientMotion(QQuickItem *parent)
    : QQuickItem(parent)
    , m_frames(std::make_unique<FrameTicker>(*this))
{
    connect(this, &QQuickItem::visibleChanged, this, [this] { updateActive(window()); });
}

BorderGradientMotion::~BorderGradientMotion()
{
    m_frames->stop();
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
    if (now == m_phase)
        return;
    m_phase = now;
    emit pointsChanged();
}

void BorderGradientMotion::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemSceneChange) {
        disconnect(m_windowShown);
        QQuickWindow *window = data.window;
        if (window)
            m_windowShown = connect(window, &QWindow::visibleChanged, this,
                                    [this, window] { updateActive(window); });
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
        advance();
        m_frames->start();
    } else {
        m_frames->stop();
    }
    emit activeChanged();
}
