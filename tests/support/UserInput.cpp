#include "support/UserInput.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QTest>

namespace UserInput {

QPoint centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

bool waitForDrawn(QQuickWindow *window)
{
    // A window that is not exposed draws nothing: what is waited for is never seen.
    if (!window->isExposed() && !QTest::qWaitForWindowExposed(window, 5000))
        return false;
    QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
    window->update();
    return drawn.wait(5000);
}

bool waitForStill(QQuickWindow *window, int quietMs)
{
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        if (!waitForDrawn(window))
            return false;
        QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
        QTest::qWait(quietMs);
        if (drawn.isEmpty())
            return true;
    }
    return false;
}

bool tap(QQuickWindow *window, const QQuickItem *shown)
{
    if (!shown || !shown->isVisible())
        return false;
    // Drawing may hide or delete it.
    const QPointer<const QQuickItem> item = shown;
    if (!waitForDrawn(window) || !item || !item->isVisible())
        return false;
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item));
    return true;
}

void drag(QQuickWindow *window, QPoint from, QPoint to, int steps)
{
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = from + (to - from) * step / steps;
        QTest::mouseMove(window, at, 16);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, to, 16);
}

bool swipeToEnd(QQuickWindow *window, QQuickItem *scroller, int maxSwipes)
{
    const qreal left = scroller->width() / 2;
    const QPoint from = scroller->mapToScene(QPointF(left, scroller->height() * 0.9)).toPoint();
    const QPoint to = scroller->mapToScene(QPointF(left, scroller->height() * 0.1)).toPoint();
    for (int swipe = 0; swipe < maxSwipes; ++swipe) {
        const qreal before = scroller->property("contentY").toReal();
        // A press catches the last swipe's flick, so each swipe moves the
        // text by what the finger travels past the drag threshold.
        drag(window, from, to, 8);
        // A list's end moves while it builds rows near it: the end is where
        // a swipe no longer moves the text.
        if (scroller->property("contentY").toReal() == before && scroller->property("atYEnd").toBool())
            return true;
    }
    return false;
}

void touchpadSwipe(QQuickWindow *window, QPoint over, QPoint step, int steps)
{
    for (int i = 0; i <= steps + 1; ++i) {
        const Qt::ScrollPhase phase = i == 0 ? Qt::ScrollBegin : i > steps ? Qt::ScrollEnd : Qt::ScrollUpdate;
        const QPoint pixels = phase == Qt::ScrollUpdate ? step : QPoint();
        QWheelEvent wheel(over, window->mapToGlobal(over), pixels, pixels, Qt::NoButton, Qt::NoModifier, phase,
                          false, Qt::MouseEventSynthesizedBySystem);
        QCoreApplication::sendEvent(window, &wheel);
        QTest::qWait(8);
    }
}

void type(QQuickWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

bool scrollIntoView(QQuickWindow *window, QQuickItem *scroller, QQuickItem *item, qreal visibleBottom)
{
    const QPointF over = scroller->mapToScene(QPointF(scroller->width() / 2, scroller->height() / 2));
    const qreal visibleTop = scroller->mapToScene(QPointF(0, 0)).y();
    for (int turn = 0; turn < 60; ++turn) {
        const qreal top = item->mapToScene(QPointF(0, 0)).y();
        const qreal bottom = top + item->height();
        if (top >= visibleTop && bottom <= visibleBottom)
            return true;
        // One notch of 15 degrees; a negative delta scrolls the content up.
        const int delta = bottom > visibleBottom ? -120 : 120;
        QWheelEvent wheel(over, window->mapToGlobal(over), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // Each notch later than the last, as a real wheel's are.
        static ulong timestamp = 1000;
        timestamp += 100;
        wheel.setTimestamp(timestamp);
        QCoreApplication::sendEvent(window, &wheel);
        // Let the flick settle before looking again.
        QTest::qWait(60);
    }
    return false;
}

} // namespace UserInput
