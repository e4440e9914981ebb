#pragma once

#include <QByteArray>
#include <QMutex>
#include <QRectF>

#include <memory>

class QPainter;
class QSvgRenderer;

namespace Formulo {

// One record's markup in parsed form, parsed on its first draw and kept with
// the record: drawing it again, at any size, parses nothing.
class SVGDrawing
{
public:
    explicit SVGDrawing(const QByteArray &markup);
    ~SVGDrawing();

    // True when `markup` is still what this was made from.
    bool describes(const QByteArray &markup) const { return source.isSharedWith(markup); }
    // Draws the markup into `bounds`; false when it does not parse.
    bool render(QPainter &painter, const QRectF &bounds) const;

private:
    const QByteArray source;
    mutable QMutex mutex;
    mutable bool parsed = false;
    mutable std::unique_ptr<QSvgRenderer> renderer;
};

} // namespace Formulo
