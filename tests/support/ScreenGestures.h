#pragma once

#include <QQuickItem>
#include <QQuickWindow>

// What a student's finger does on a screen in a test: taps at an item's
// centre and scrolls with the wheel until an item is fully in view.
namespace ScreenGestures {

// Presses and releases at the item's centre, in window coordinates.
void tap(QQuickWindow *window, QQuickItem *item);

// Turns the wheel over the scroller until the item lies between its top and
// `visibleBottom` (window coordinates); false when it never does.
bool scrollIntoView(QQuickWindow *window, QQuickItem *scroller, QQuickItem *item, qreal visibleBottom);

} // namespace ScreenGestures
