#include "SVGDrawing.h"

#include "DrawableSVG.h"

#include <QMutexLocker>
#include <QSvgRenderer>

namespace Formulo {

SVGDrawing::SVGDrawing(const QByteArray &markup) : source(markup) {}

SVGDrawing::~SVGDrawing() = default;

bool SVGDrawing::render(QPainter &painter, const QRectF &bounds) const
{
    QMutexLocker lock(&mutex);
    if (!parsed) {
        parsed = true;
        auto parsedRenderer = std::make_unique<QSvgRenderer>(drawableSVG(source));
        if (parsedRenderer->isValid()) {
            // Records travel between the worker and the main thread; the
            // renderer takes no events, so it belongs to none.
            parsedRenderer->moveToThread(nullptr);
            renderer = std::move(parsedRenderer);
        }
    }
    if (!renderer)
        return false;
    renderer->render(&painter, bounds);
    return true;
}

} // namespace Formulo
