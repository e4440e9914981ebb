#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// The arithmetic of the view finder: a photo shown centred and scaled to
// fill the view finder, the crop frame's limits and the drag of its corners.
// Rectangles are in view-finder points, origin at its top left.
namespace CropGeometry {

enum class Corner { topLeft, topRight, bottomLeft, bottomRight };

// The crop frame never gets narrower or lower than this.
inline constexpr qreal minimumSide = 128;
// A drag moves the frame only once it has gone this far.
inline constexpr qreal dragThreshold = 10;

// Photo pixels per view-finder point, and half of what the photo overflows
// the view finder by on its longer side, in pixels.
struct AspectFill
{
    qreal scale = 0;
    QPointF offset;
};
AspectFill aspectFill(QSizeF photo, QSizeF viewFinder);

// The part of the photo under `rect`, in pixels, not rounded.
QRectF photoRect(const QRectF &rect, QSizeF photo, QSizeF viewFinder);

// The photo cut to `rect`: the rectangle is rounded outward to whole pixels
// and kept inside the photo; none when nothing of the photo is left or the
// view finder has no size.
std::optional<QImage> crop(const QImage &photo, const QRectF &rect, QSizeF viewFinder);

// Insets of 24 points on the left, top and right, 64 at the bottom.
QRectF maximumFrame(QSizeF viewFinder);

// The corner of `rect` nearest to `point`; ties go to the earlier corner in
// the order top-left, top-right, bottom-left, bottom-right. A point that is
// not a number is recorded as a non-fatal error and gives top-left.
Corner nearestCorner(const QRectF &rect, QPointF point);

// `rect` after dragging `corner` by `delta` within `maximum`: the opposite
// corner stays put, dragged edges stay inside the maximum, and neither side
// gets shorter than the minimum.
QRectF dragged(const QRectF &rect, const QRectF &maximum, Corner corner, QPointF delta);

} // namespace CropGeometry
