/*
 * Drives the swipe-to-delete gesture on one history row, returning false at the first step that
 * fails.
 */
#include "support/HistorySteps.h"

#include "support/AppHarness.h"
#include "support/ItemTree.h"
#include "support/UserInput.h"

#include <QTest>

bool swipeToDelete(AppHarness &app, const QString &id)
{
    QQuickItem *row = app.item(QStringLiteral("historyRow-") + id);
    if (!row)
        return false;
    const QPoint centre = UserInput::centreOf(row);
    // Drags 240 points right to left through the row's centre, then waits up to 3 seconds for the
    // swipe to report complete before tapping.
    UserInput::drag(app.window(), centre + QPoint(120, 0), centre - QPoint(120, 0));
    QObject *swipe = row->property("swipe").value<QObject *>();
    if (!QTest::qWaitFor([swipe] { return swipe->property("complete").toBool(); }, 3000))
        return false;
    return UserInput::tap(app.window(), ItemTree::shownNamed(row, QStringLiteral("deleteAction")));
}
