#pragma once

#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QPointerEvent;

// Lets a sheet be swiped down from anywhere on its screen, as from its
// grabber: laid around the screen, it watches every press on it and takes
// over a drag that starts downwards where the content under the press is at
// its top; any other drag, and every tap, stays with the screen.
//     SheetSwipe { takesSwipes: dismissable; onMoved: t => ...; onReleased: v => ... }
class SheetSwipe : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool takesSwipes READ takesSwipes WRITE setTakesSwipes NOTIFY takesSwipesChanged)
    Q_PROPERTY(bool dragging READ isDragging NOTIFY draggingChanged)
    // The grabber's strip along the top edge, where a drag up moves the sheet too.
    Q_PROPERTY(qreal grabberHeight MEMBER m_grabberHeight NOTIFY grabberHeightChanged)

public:
    explicit SheetSwipe(QQuickItem *parent = nullptr);

    bool takesSwipes() const { return m_takesSwipes; }
    void setTakesSwipes(bool takesSwipes);
    bool isDragging() const { return m_state == State::dragging; }

signals:
    void takesSwipesChanged();
    void draggingChanged();
    void grabberHeightChanged();
    // Down from where the drag began, in scene pixels (negative: up).
    void moved(qreal translation);
    // The drag ended, at this speed (pixels a second, down positive).
    void released(qreal velocity);

protected:
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    enum class State { idle, watching, dragging, ignoring };

    void press(QPointF scenePoint);
    // True when the move starts the sheet's drag.
    bool startsDrag(QQuickItem *pressed, QPointF scenePoint) const;
    void move(QPointerEvent *event, QQuickItem *pressed);
    void release(qreal velocity);
    void setState(State state);
    bool contentAtTop(QQuickItem *pressed) const;

    bool m_takesSwipes = false;
    State m_state = State::idle;
    QPointF m_pressPoint;
    qreal m_grabberHeight = 0;
};
