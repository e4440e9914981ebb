#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>

// The travelling border's shape as triangles, made once per size: the band
// between a rounded rectangle's outline and the same outline moved `width`
// inwards, cut to the square as wide as the area and centred on it (the
// gradient's square). Straight sides are cut into short pieces so colours
// given per corner follow a gradient that stops changing past its ends.
namespace GradientRingGeometry {

// Three points per triangle, in the area's coordinates.
QList<QPointF> triangles(const QSizeF &size, qreal cornerRadius, qreal width);

// Where a point of the area falls on the gradient from start to end, in
// [0, 1]; the points are in unit coordinates of the centred square.
qreal gradientPosition(const QPointF &point, const QSizeF &size, const QPointF &start, const QPointF &end);

} // namespace GradientRingGeometry
