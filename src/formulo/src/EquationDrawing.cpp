#include "EquationDrawing.h"

#include "formulo/Renderer.h"

#include "DrawableSVG.h"

#include <QCache>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace Formulo {

namespace {

// The largest side a painter draws reliably.
constexpr double maximumSidePixels = 16384;

// Parsing is most of a draw, and a parsed record takes about eighteen times
// its markup: the most recently drawn ones are kept, within a bound that
// leaves room for the memory an answer may take.
constexpr qsizetype parsedBytesPerMarkupByte = 18;
constexpr qsizetype maximumParsedBytes = 4 * 1024 * 1024;

class ParsedMarkups
{
public:
    // Draws `markup` into `bounds`, parsing it unless it was drawn lately;
    // false when it does not parse.
    bool render(const QByteArray &markup, QPainter &painter, const QRectF &bounds)
    {
        QMutexLocker lock(&mutex);
        if (QSvgRenderer *renderer = parsed.object(markup)) {
            renderer->render(&painter, bounds);
            return true;
        }
        auto fresh = std::make_unique<QSvgRenderer>(drawableSVG(markup));
        if (!fresh->isValid())
            return false;
        fresh->render(&painter, bounds);
        const qsizetype cost = markup.size() * parsedBytesPerMarkupByte;
        if (cost <= parsed.maxCost()) {
            // Drawn on whichever thread asks; it takes no events, so it belongs to none.
            fresh->moveToThread(nullptr);
            parsed.insert(markup, fresh.release(), cost);
        }
        return true;
    }

private:
    QMutex mutex;
    QCache<QByteArray, QSvgRenderer> parsed{maximumParsedBytes};
};

ParsedMarkups &parsedMarkups()
{
    static ParsedMarkups *const markups = new ParsedMarkups;
    return *markups;
}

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
    QImage image(QSize(int(width), int(height)), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return std::nullopt;
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (!parsedMarkups().render(svg.data, painter, QRectF(QPointF(0, 0), points)))
        return std::nullopt;
    return image;
}

} // namespace Formulo
