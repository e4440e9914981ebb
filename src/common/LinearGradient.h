#pragma once

#include "common/ColorResource.h"
#include "common/ColorScheme.h"

#include <QLinearGradient>
#include <QList>
#include <QPointF>
#include <QRectF>

// A linear gradient of catalogue colours. Points are unit coordinates of the
// filled shape: (0, 0) is its top leading corner, (1, 1) its bottom trailing.
struct LinearGradient
{
    struct Stop
    {
        ColorResource color;
        qreal location = 0;
    };

    QList<Stop> stops;
    QPointF startPoint;
    QPointF endPoint;

    // The gradient laid over shape in the scheme's colours.
    QLinearGradient resolved(const QRectF &shape, ColorScheme scheme) const;

    // Shared gradients, each built once on first use.
    static const LinearGradient &mint();
    static const LinearGradient &aurora();
    static const LinearGradient &mintDiagonal();
};
