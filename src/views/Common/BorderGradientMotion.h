#pragma once

#include <QDateTime>
#include <QPointF>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

// Where the travelling border's gradient runs at this moment: its start walks
// the square's edge clockwise once every five seconds, its end mirrors it
// through the centre. The phase comes from the wall clock, so every border
// on screen runs in step, and again from the clock when a border resumes.
// The points move once per screen refresh, only while `active`: running, visible
// (with all its parents) and in a shown window. Draws nothing itself.
class BorderGradientMotion : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ isRunning WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
    Q_PROPERTY(QPointF startPoint READ startPoint NOTIFY pointsChanged)
    Q_PROPERTY(QPointF endPoint READ endPoint NOTIFY pointsChanged)

public:
    static constexpr qreal period = 5.0; // seconds per turn

    explicit BorderGradientMotion(QQuickItem *parent = nullptr);

    bool isRunning() const { return m_running; }
    void setRunning(bool running);
    bool isActive() const { return m_active; }
    QPointF startPoint() const { return startPoint(m_phase); }
    QPointF endPoint() const { return endPoint(m_phase); }

    // The fraction of the current period at the given time, in [0, 1).
    static qreal phase(const QDateTime &time);
    // In unit coordinates with (0, 0) at the top leading corner.
    static QPointF startPoint(qreal phase);
    static QPointF endPoint(qreal phase);

    // Takes the phase from the clock; called once per screen refresh while active.
    void advance();

signals:
    void runningChanged();
    void activeChanged();
    void pointsChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void updateActive(const QQuickWindow *window);

    bool m_running = true;
    bool m_active = false;
    qreal m_phase = 0;
    QTimer m_frames;
    QMetaObject::Connection m_windowShown;
};
