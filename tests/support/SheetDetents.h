#pragma once

class QQuickItem;
class QQuickWindow;

// Moves an open sheet between its medium and large detents by its grabber,
// as a finger does.
namespace SheetDetents {

// Pulls the panel up; true once it rests at the large detent, its top just
// below the window's top edge.
bool pullToLarge(QQuickWindow *window, QQuickItem *panel);
// Pulls it a short way down; true once it rests at the medium detent, over
// the lower half of the window, still open.
bool pullBackToMedium(QQuickWindow *window, QQuickItem *panel);

} // namespace SheetDetents
