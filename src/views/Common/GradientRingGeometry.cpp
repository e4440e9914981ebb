#include "views/Common/GradientRingGeometry.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace GradientRingGeometry {

namespace {

constexpr qreal longestPiece = 4;    // of a straight side, so clamped colours stay within a piece
constexpr int piecesPerCorner = 12;

struct RingPoint
{
    QPointF outer;
    QPointF inner;
};

// The outline walked clockwise from the top side's start, outer and inner
// points side by side; the last pair closes the ring.
QList<RingPoint> outline(const QSizeF &size, qreal radius, qreal width)
{
    const qreal w = size.width(), h = size.height();
    const qreal innerRadius = std::max<qreal>(0, radius - width);
    // Corner centres, clockwise from the top trailing one, and the angle each arc starts at.
    const QPointF centres[4] = {{w - radius, radius}, {w - radius, h - radius}, {radius, h - radius}, {radius, radius}};
    QList<RingPoint> points;
    const auto side = [&](const RingPoint &from, const RingPoint &to) {
        const int pieces = std::max(1, int(std::ceil(QLineF(from.outer, to.outer).length() / longestPiece)));
        for (int i = 0; i < pieces; ++i) {
            const qreal f = qreal(i) / pieces;
            points.append({from.outer + (to.outer - from.outer) * f, from.inner + (to.inner - from.inner) * f});
        }
    };
    const auto arcPoint = [&](int corner, qreal angle) {
        const QPointF direction(std::cos(angle), std::sin(angle));
        return RingPoint{centres[corner] + direction * radius, centres[corner] + direction * innerRadius};
    };
    for (int corner = 0; corner < 4; ++corner) {
        const qreal startAngle = (corner - 1) * std::numbers::pi / 2;
        // The side leading to this corner, from the previous corner's arc end.
        side(arcPoint((corner + 3) % 4, startAngle), arcPoint(corner, startAngle));
        for (int i = 0; i < piecesPerCorner; ++i)
            points.append(arcPoint(corner, startAngle + (std::numbers::pi / 2) * i / piecesPerCorner));
    }
    points.append(points.first());
    return points;
}

// The part of a convex polygon on the kept side of a horizontal line.
QList<QPointF> cut(const QList<QPointF> &polygon, qreal y, bool keepBelow)
{
    const auto kept = [&](const QPointF &p) { return keepBelow ? p.y() >= y : p.y() <= y; };
    QList<QPointF> result;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF &a = polygon[i];
        const QPointF &b = polygon[(i + 1) % polygon.size()];
        if (kept(a))
            result.append(a);
        if (kept(a) != kept(b))
            result.append(a + (b - a) * ((y - a.y()) / (b.y() - a.y())));
    }
    return result;
}

} // namespace

QList<QPointF> triangles(const QSizeF &size, qreal cornerRadius, qreal width)
{
    QList<QPointF> result;
    if (size.isEmpty())
        return result;
    const qreal radius = std::clamp<qreal>(cornerRadius, 0, std::min(size.width(), size.height()) / 2);
    // On a tall area the gradient's square leaves the top and bottom uncovered.
    const qreal top = (size.height() - size.width()) / 2;
    const QList<RingPoint> points = outline(size, radius, width);
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const RingPoint &a = points[i];
        const RingPoint &b = points[i + 1];
        for (QList<QPointF> triangle : {QList<QPointF>{a.outer, b.outer, b.inner}, QList<QPointF>{a.outer, b.inner, a.inner}}) {
            if (top > 0)
                triangle = cut(cut(triangle, top, true), size.height() - top, false);
            for (qsizetype k = 1; k + 1 < triangle.size(); ++k)
                result << triangle[0] << triangle[k] << triangle[k + 1];
        }
    }
    return result;
}

qreal gradientPosition(const QPointF &point, const QSizeF &size, const QPointF &start, const QPointF &end)
{
    const qreal side = size.width();
    const QPointF unit(point.x() / side, (point.y() - (size.height() - side) / 2) / side);
    const QPointF axis = end - start;
    const qreal length = QPointF::dotProduct(axis, axis);
    if (length <= 0)
        return 0;
    return std::clamp<qreal>(QPointF::dotProduct(unit - start, axis) / length, 0, 1);
}

} // namespace GradientRingGeometry
