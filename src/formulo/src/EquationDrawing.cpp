#include "EquationDrawing.h"

#include "formulo/Renderer.h"

#include "SVGDrawing.h"

#include <QPainter>

#include <cmath>

namespace Formulo {

namespace {

// The largest side a painter draws reliably.
constexpr double maximumSidePixels = 16384;

} // namespace

std::optional<QImage> drawEquation(const SVG &svg, qreal xHeight, qreal scale)
{
    const QSizeF points(svg.geometry.width * xHeight, svg.geometry.height * xHeight);
    if (!points.isValid() || !std::isfinite(points.width()) || !std::isfinite(points.height()))
        return std::nullopt;
    const double width = std::ceil(points.width() * scale);
    const double height = std::ceil(points.height() * scale);
    // Checked in floating point before anything is allocated or parsed: the
    // TeX decides the size, and it may ask for any size at all.
    if (width < 1 || height < 1 || width > maximumSidePixels || height > maximumSidePixels
        || width * height * 4 > double(maximumEquationImageBytes))
        return std::nullopt;
    const std::shared_ptr<const SVGDrawing> drawing =
        svg.drawing && svg.drawing->describes(svg.data) ? svg.drawing : std::make_shared<SVGDrawing>(svg.data);
    QImage image(QSize(int(width), int(height)), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return std::nullopt;
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (!drawing->render(painter, QRectF(QPointF(0, 0), points)))
        return std::nullopt;
    return image;
}

} // namespace Formulo
