/*
 * Maps between view-finder points and photo pixels and keeps the crop frame within its limits.
 * aspectFill picks the scale that makes the photo cover the view finder, and photoRect and crop
 * build on it. maximumFrame, nearestCorner and dragged serve the frame's corner drags. Only
 * nearestCorner has a side effect: a recorded error when no corner matches.
 */
#include "views/Scan/CropGeometry.h"

#include "common/Logger.h"

#include <QtMath>

#include <array>
#include <cmath>

namespace CropGeometry {

AspectFill aspectFill(QSizeF photo, QSizeF viewFinder)
{
    const qreal sx = photo.width() / viewFinder.width();
    const qreal sy = photo.height() / viewFinder.height();
    // The smaller ratio fits one side exactly and lets the other overflow. For a 3000×4000 photo
    // in a 300×300 view finder, sx is 10 and sy about 13.3, so the scale is 10 and the y offset is
    // (4000−3000)/2 = 500.
    if (sx < sy)
        return {sx, QPointF(0, (photo.height() - sx * viewFinder.height()) / 2)};
    return {sy, QPointF((photo.width() - sy * viewFinder.width()) / 2, 0)};
}

QRectF photoRect(const QRectF &rect, QSizeF photo, QSizeF viewFinder)
{
    const AspectFill fill = aspectFill(photo, viewFinder);
    // Normalizing makes a rectangle with a negative width or height cover the same area.
    const QRectF normal = rect.normalized();
    // With scale 10 and offset (0,500), the rectangle (24,24,252,212) becomes (240,740,2520,2120)
    // in pixels.
    return {fill.offset.x() + normal.x() * fill.scale, fill.offset.y() + normal.y() * fill.scale,
            fill.scale * normal.width(), fill.scale * normal.height()};
}

std::optional<QImage> crop(const QImage &photo, const QRectF &rect, QSizeF viewFinder)
{
    // An empty view finder would divide by zero in aspectFill.
    if (photo.isNull() || viewFinder.isEmpty())
        return std::nullopt;
    const QRectF pixels = photoRect(rect, QSizeF(photo.size()), viewFinder);
    // NaN or infinite coordinates in `rect` arrive here unchanged and are refused.
    if (!std::isfinite(pixels.x()) || !std::isfinite(pixels.y()) || !std::isfinite(pixels.width())
        || !std::isfinite(pixels.height()) || pixels.isEmpty())
        return std::nullopt;
    // Outward to whole pixels, then inside the photo: QImage::copy would pad
    // with black where a crop of the photo has nothing.
    const QRect outward(QPoint(qFloor(pixels.left()), qFloor(pixels.top())),
                        QPoint(qCeil(pixels.right()) - 1, qCeil(pixels.bottom()) - 1));
    // For pixels (240.4,740.6,10,10), `outward` spans 240…250 by 740…750 inclusive, 11×11 pixels,
    // before it is clipped to the photo.
    const QRect inside = outward.intersected(photo.rect());
    if (inside.isEmpty())
        return std::nullopt;
    return photo.copy(inside);
}

QRectF maximumFrame(QSizeF viewFinder)
{
    // The insets add up to 48 across and 88 down: a 390×700 view finder gives (24,24,342,612). A
    // view finder under 48×88 gives a negative size.
    return {24, 24, viewFinder.width() - 48, viewFinder.height() - 88};
}

Corner nearestCorner(const QRectF &rect, QPointF point)
{
    const std::array<std::pair<Corner, QPointF>, 4> corners{{
        {Corner::topLeft, rect.topLeft()},
        {Corner::topRight, QPointF(rect.right(), rect.top())},
        {Corner::bottomLeft, QPointF(rect.left(), rect.bottom())},
        {Corner::bottomRight, rect.bottomRight()},
    }};
    std::array<qreal, 4> distances{};
    for (size_t i = 0; i < corners.size(); ++i)
        distances[i] = std::hypot(point.x() - corners[i].second.x(), point.y() - corners[i].second.y());
    qreal smallest = distances[0];
    for (size_t i = 1; i < distances.size(); ++i) {
        if (distances[i] < smallest)
            smallest = distances[i];
    }
    // The first exact match wins ties. If the first distance is NaN, `smallest` stays NaN, no
    // distance equals it, and the code falls through to the record.
    for (size_t i = 0; i < corners.size(); ++i) {
        if (distances[i] == smallest)
            return corners[i].first;
    }
    Logger::record(Logger::makeError(
        QStringLiteral("Corner not found"),
        {{QStringLiteral("Frame"), QStringLiteral("(%1, %2, %3, %4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())},
         {QStringLiteral("Point"), QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y())}}));
    return Corner::topLeft;
}

QRectF dragged(const QRectF &rect, const QRectF &maximum, Corner corner, QPointF delta)
{
    // Left corners move the left edge and top corners the top edge; the opposite edges keep their
    // positions.
    const bool left = corner == Corner::topLeft || corner == Corner::bottomLeft;
    const bool top = corner == Corner::topLeft || corner == Corner::topRight;

    qreal x = rect.left();
    if (left) {
        x = rect.left() + delta.x();
        // Clamped to the maximum first, then kept at least minimumSide left of the right edge; the
        // second rule wins when both apply.
        if (x <= maximum.left())
            x = maximum.left();
        if (x > rect.right() - minimumSide)
            x = rect.right() - minimumSide;
    }
    qreal y = rect.top();
    if (top) {
        y = rect.top() + delta.y();
        if (y <= maximum.top())
            y = maximum.top();
        if (y > rect.bottom() - minimumSide)
            y = rect.bottom() - minimumSide;
    }
    // A left corner widens by as much as x moved left, so the right edge stays put. A right corner
    // widens by delta but stops at the maximum's right edge.
    qreal width = left ? rect.width() + rect.left() - x
                       : std::min(maximum.right() - x, rect.width() + delta.x());
    // The floor comes after the cap. For rect (24,24,300,400) in maximum (24,24,342,612), dragging
    // bottom-right by (50,−300) gives width 342 and height 100, which is raised to 128.
    if (width <= minimumSide)
        width = minimumSide;
    qreal height = top ? rect.height() + rect.top() - y
                       : std::min(maximum.bottom() - y, rect.height() + delta.y());
    if (height <= minimumSide)
        height = minimumSide;
    return {x, y, width, height};
}

} // namespace CropGeometry
