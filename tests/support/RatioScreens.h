#pragma once

#include <QList>

class QScreen;

// Snapshots are drawn where students' pixels come from: the OpenGL scene
// graph on an X display (a private Xvfb with Mesa's software OpenGL), at
// device pixel ratio 1, and at 2 in the ratio-2 run of the same case
// (RatioTwoRun), since a process keeps its ratio on X.
namespace RatioScreens {

// Starts the display, or takes the one the parent run started, and points
// the application at it. Must run before the application object is made, so
// tests call it from their class's static initMain(), which QtTest runs first.
// False when no display could be started.
bool install();

// The ratios a snapshot is drawn at in this run.
QList<qreal> ratios();

// The screen at this ratio; null when this run draws at another.
QScreen *screen(qreal ratio);

} // namespace RatioScreens
