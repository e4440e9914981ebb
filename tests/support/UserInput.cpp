#include "support/UserInput.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace UserInput {

QPoint centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

bool tap(QQuickWindow *window, const QQuickItem *item)
{
    if (!item || !item->isVisible())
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

void type(QQuickWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

} // namespace UserInput
