#pragma once

#include <QPoint>
#include <QString>

class QQuickItem;
class QQuickWindow;

// What a student does with a mouse and keys, sent to the window as events.
namespace UserInput {

// The item's centre in window coordinates.
QPoint centreOf(const QQuickItem *item);
// Waits until the window has drawn what it holds now: a student taps only
// what the screen shows, laid out. An item shown a moment ago may not be in
// its place yet (a column places its children when the frame is drawn).
// False when the window was not exposed, or drew no frame, in time.
bool waitForDrawn(QQuickWindow *window);
// Waits until the window has drawn and then no frame for `quietMs`: every
// motion has ended, and the screen is what the student ends up seeing.
// False when it still moves after five seconds.
bool waitForStill(QQuickWindow *window, int quietMs = 150);
// A click in the middle of the item, once drawn; false when it is missing or
// hidden, or the window draws nothing.
bool tap(QQuickWindow *window, const QQuickItem *item);
// A press, a move in small steps (as a finger would) and a release.
void drag(QQuickWindow *window, QPoint from, QPoint to, int steps = 20);
// A touchpad's two-finger swipe over `over`: a begin, `steps` moves of `step`
// pixels each (positive x shows what lies to the left), an end.
void touchpadSwipe(QQuickWindow *window, QPoint over, QPoint step, int steps);
void type(QQuickWindow *window, const QString &text);
// Turns the wheel over the scroller until the item lies between its top and
// `visibleBottom` (window coordinates); false when it never does.
bool scrollIntoView(QQuickWindow *window, QQuickItem *scroller, QQuickItem *item, qreal visibleBottom);
// Swipes up over the scroller, most of its height at a time, until it rests
// at its end: a finger's way to the end of a long text, where a wheel's
// flicks are held to the view's maximum velocity. False when it is not there
// after `maxSwipes`.
bool swipeToEnd(QQuickWindow *window, QQuickItem *scroller, int maxSwipes = 2000);

} // namespace UserInput
