#pragma once

#include <QList>

class QScreen;

// Two offscreen screens side by side, one at device pixel ratio 1 and one at
// ratio 2, so that one test process can draw the same window at both.
namespace RatioScreens {

// Points the offscreen platform at the two screens. Must run before the
// application object is made, so tests call it from their class's static
// initMain(), which QtTest runs first.
bool install();

// The ratios a snapshot is drawn at.
QList<qreal> ratios();

// The screen at this ratio; null when install() did not take effect.
QScreen *screen(qreal ratio);

} // namespace RatioScreens
