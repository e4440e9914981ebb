#include "views/Common/RoundedGlow.h"

#include <QImage>
#include <QQuickWindow>
#include <QtMath>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Signed distance from a point to a rounded rectangle centred on the origin
// with half extents `halfWidth` by `halfHeight`: negative inside.
double roundedBoxDistance(double x, double y, double halfWidth, double halfHeight, double radius)
{
    const double qx = std::abs(x) - (halfWidth - radius);
    const double qy = std::abs(y) - (halfHeight - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

} // namespace

RoundedGlow::RoundedGlow(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void RoundedGlow::setShapeRadius(qreal radius)
{
    if (qFuzzyCompare(m_shapeRadius, radius))
        return;
    m_shapeRadius = radius;
    update();
    emit shapeRadiusChanged();
}

void RoundedGlow::setGlowRadius(qreal radius)
{
    if (qFuzzyCompare(m_glowRadius, radius))
        return;
    m_glowRadius = radius;
    update();
    emit glowRadiusChanged();
}

void RoundedGlow::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    emit colorChanged();
}

void RoundedGlow::paint(QPainter *painter)
{
    // In device pixels, so the falloff is as smooth at any pixel ratio.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
    if (pixels.isEmpty())
        return;
    const double halfWidth = std::max(0.0, width() / 2 - reach()) * ratio;
    const double halfHeight = std::max(0.0, height() / 2 - reach()) * ratio;
    const double radius = std::clamp(m_shapeRadius * ratio, 0.0, std::min(halfWidth, halfHeight));
    // A Gaussian blur of the shape: at a straight edge, the fraction of the
    // kernel that falls inside it. Its deviation is half the glow's radius.
    const double deviation = std::max(m_glowRadius * ratio / 2, 0.01);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    const QRgb tint = m_color.rgb();
    for (int row = 0; row < pixels.height(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        const double y = row + 0.5 - pixels.height() / 2.0;
        for (int column = 0; column < pixels.width(); ++column) {
            const double x = column + 0.5 - pixels.width() / 2.0;
            const double distance = roundedBoxDistance(x, y, halfWidth, halfHeight, radius);
            const double coverage = 0.5 * std::erfc(distance / (deviation * M_SQRT2));
            const int alpha = qRound(m_color.alphaF() * coverage * 255);
            line[column] = qPremultiply(qRgba(qRed(tint), qGreen(tint), qBlue(tint), alpha));
        }
    }
    image.setDevicePixelRatio(ratio);
    painter->drawImage(QPointF(0, 0), image);
}
