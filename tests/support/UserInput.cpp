#include "support/UserInput.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>
#include <QTest>

#include <atomic>
#include <memory>

namespace UserInput {

QPoint centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

namespace {

// Frames are swapped on the render thread: a QSignalSpy there would append
// and end its wait from that thread, racing the test's own reads and its
// destruction. The count is shared with the connection, so a swap that is
// still being reported when the count goes out of scope touches nothing freed.
class SwapCount
{
public:
    explicit SwapCount(QQuickWindow *window)
        : m_connection(QObject::connect(
                  window, &QQuickWindow::frameSwapped, window, [count = m_count] { ++*count; },
                  Qt::DirectConnection))
    {
    }
    ~SwapCount() { QObject::disconnect(m_connection); }
    SwapCount(const SwapCount &) = delete;
    SwapCount &operator=(const SwapCount &) = delete;

    int swaps() const { return m_count->load(); }

private:
    std::shared_ptr<std::atomic<int>> m_count = std::make_shared<std::atomic<int>>(0);
    QMetaObject::Connection m_connection;
};

} // namespace

bool waitForDrawn(QQuickWindow *window)
{
    // A window that is not exposed draws nothing: what is waited for is never seen.
    if (!window->isExposed() && !QTest::qWaitForWindowExposed(window, 5000))
        return false;
    const SwapCount drawn(window);
    window->update();
    return QTest::qWaitFor([&drawn] { return drawn.swaps() > 0; }, 5000);
}

bool waitForStill(QQuickWindow *window, int quietMs)
{
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        if (!waitForDrawn(window))
            return false;
        const SwapCount drawn(window);
        QTest::qWait(quietMs);
        if (drawn.swaps() == 0)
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
