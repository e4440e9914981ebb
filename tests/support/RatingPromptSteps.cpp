/*
 * Drives the rating prompt away the way a user would: waits for it to slide fully in, taps its
 * close button, then waits for it to disappear.
 */
#include "support/RatingPromptSteps.h"

#include "support/AppHarness.h"
#include "support/ItemTree.h"
#include "support/UserInput.h"

#include <QQuickItem>
#include <QTest>

bool closeRatingPrompt(AppHarness &app, QQuickItem *chatScreen)
{
    QQuickItem *layer = ItemTree::named(chatScreen, QStringLiteral("ratingLayer"));
    // y of 0 means the layer has finished sliding in; tapping earlier could miss the moving
    // button. Each wait allows up to 10 seconds, and a missing layer returns false at once.
    return layer && QTest::qWaitFor([&] { return layer->isVisible() && layer->y() == 0; }, 10000)
        && UserInput::tap(app.window(), ItemTree::named(layer, QStringLiteral("closeButton")))
        && QTest::qWaitFor([&] { return !layer->isVisible(); }, 10000);
}
