#include "support/ScreenGestures.h"

#include <QWheelEvent>
#include <QtTest>

namespace ScreenGestures {

void tap(QQuickWindow *window, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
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

} // namespace ScreenGestures
