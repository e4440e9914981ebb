#include "support/SheetDetents.h"

#include "support/ItemTree.h"
#include "support/UserInput.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace SheetDetents {

namespace {

// At rest, not nearly there: the motion's last hundredths of a point take
// frames of their own, and a reading taken before them is not where the sheet
// stays. The motion ends exactly on the detent.
bool restsWithTopAt(QQuickWindow *window, QQuickItem *panel, qreal top)
{
    return QTest::qWaitFor([&] {
        return qAbs(panel->mapToScene(QPointF(0, 0)).y() - top) < 1e-6
            && qAbs(panel->height() - (window->height() - top)) < 1e-6;
    }, 5000);
}

QPoint grabber(QQuickItem *panel)
{
    return UserInput::centreOf(ItemTree::named(panel, QStringLiteral("sheetGrabber")));
}

} // namespace

bool pullToLarge(QQuickWindow *window, QQuickItem *panel)
{
    const QPoint from = grabber(panel);
    UserInput::drag(window, from, QPoint(from.x(), 150));
    return restsWithTopAt(window, panel, 12);
}

bool pullBackToMedium(QQuickWindow *window, QQuickItem *panel)
{
    const QPoint from = grabber(panel);
    UserInput::drag(window, from, QPoint(from.x(), from.y() + window->height() / 2 - 68));
    return restsWithTopAt(window, panel, window->height() / 2.0);
}

} // namespace SheetDetents
