/*
 * Decides once per press whether a drag belongs to the sheet. A press seen through the child
 * filter, or on this item, records the point and starts watching; the first move past the drag
 * distance either turns to ignoring or takes the exclusive grab and starts dragging. While
 * dragging, moves emit the vertical offset and the release emits the velocity; release or ungrab
 * returns to idle.
 */
#include "views/Common/SheetSwipe.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace {

bool isPress(const QEvent *event)
{
    return event->type() == QEvent::MouseButtonPress
        && static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton;
}

bool isMove(const QEvent *event)
{
    return event->type() == QEvent::MouseMove
        && static_cast<const QMouseEvent *>(event)->buttons().testFlag(Qt::LeftButton);
}

bool isRelease(const QEvent *event)
{
    return event->type() == QEvent::MouseButtonRelease
        && static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton;
}

} // namespace

SheetSwipe::SheetSwipe(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFiltersChildMouseEvents(true);
    // A press that no control of the screen takes starts a drag here too.
    setAcceptedMouseButtons(Qt::LeftButton);
}

void SheetSwipe::setTakesSwipes(bool takesSwipes)
{
    if (m_takesSwipes == takesSwipes)
        return;
    m_takesSwipes = takesSwipes;
    emit takesSwipesChanged();
}

bool SheetSwipe::childMouseEventFilter(QQuickItem *item, QEvent *event)
{
    if (!m_takesSwipes)
        return false;
    if (isPress(event)) {
        press(static_cast<QMouseEvent *>(event)->scenePosition());
    } else if (isMove(event) && m_state == State::watching) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        move(mouse, item);
        // Taken over: the screen's control or scroller under the press lets go.
        return m_state == State::dragging;
    } else if (isRelease(event) && m_state != State::dragging) {
        // A tap, or an ignored drag, on a child ends here, as its release goes to the child rather
        // than to this item.
        setState(State::idle);
    }
    return false;
}

void SheetSwipe::mousePressEvent(QMouseEvent *event)
{
    if (!m_takesSwipes || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    press(event->scenePosition());
}

void SheetSwipe::mouseMoveEvent(QMouseEvent *event)
{
    if (m_state == State::watching)
        move(event, this);
    else if (m_state == State::dragging)
        emit moved(event->scenePosition().y() - m_pressPoint.y());
}

void SheetSwipe::mouseReleaseEvent(QMouseEvent *event)
{
    release(event->point(0).velocity().y());
}

void SheetSwipe::mouseUngrabEvent()
{
    release(0);
}

void SheetSwipe::press(QPointF scenePoint)
{
    m_pressPoint = scenePoint;
    setState(State::watching);
}

void SheetSwipe::move(QPointerEvent *event, QQuickItem *pressed)
{
    const QPointF scenePoint = event->point(0).scenePosition();
    const QPointF delta = scenePoint - m_pressPoint;
    const int threshold = QGuiApplication::styleHints()->startDragDistance();
    // With a threshold of 10, a move of (6, 8) still counts as a tap and keeps watching; a move of
    // (3, 14) decides.
    if (qAbs(delta.x()) <= threshold && qAbs(delta.y()) <= threshold)
        return;
    const bool onGrabber = mapFromScene(m_pressPoint).y() < m_grabberHeight;
    const bool vertical = qAbs(delta.y()) > qAbs(delta.x());
    // Sideways drags are never taken. Below the grabber strip, an upward drag, or one over
    // scrolling content not at its top, stays with the screen; on the strip, any vertical drag is
    // taken.
    if (!vertical || (!onGrabber && (delta.y() < 0 || !contentAtTop(pressed)))) {
        setState(State::ignoring);
        return;
    }
    event->setExclusiveGrabber(event->point(0), this);
    // Holds the grab so that no other item takes it back mid-drag; release clears it.
    setKeepMouseGrab(true);
    setState(State::dragging);
    emit moved(delta.y());
}

void SheetSwipe::release(qreal velocity)
{
    const bool wasDragging = m_state == State::dragging;
    setKeepMouseGrab(false);
    setState(State::idle);
    if (wasDragging)
        emit released(velocity);
}

void SheetSwipe::setState(State state)
{
    const bool wasDragging = isDragging();
    m_state = state;
    if (wasDragging != isDragging())
        emit draggingChanged();
}

bool SheetSwipe::contentAtTop(QQuickItem *pressed) const
{
    // Walks from the pressed item up to this one; any flickable on the way that is scrolled down
    // means the content is not at its top.
    for (QQuickItem *item = pressed; item && item != this; item = item->parentItem()) {
        if (item->inherits("QQuickFlickable") && !item->property("atYBeginning").toBool())
            return false;
    }
    return true;
}
