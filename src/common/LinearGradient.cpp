/*
 * Stores gradients in unit coordinates and maps them onto a given rectangle only when resolved.
 * Colours are looked up for the requested scheme at that point. The shared gradients are
 * function-local statics, built on first use.
 */
#include "common/LinearGradient.h"

namespace {

const QPointF topLeading(0, 0);
const QPointF bottomTrailing(1, 1);

// Colours spread evenly from the first stop at 0 to the last at 1.
QList<LinearGradient::Stop> evenlySpaced(const QList<ColorResource> &colors)
{
    QList<LinearGradient::Stop> stops;
    // Three colours give last = 2 and stops at 0, 0.5 and 1. A single colour gets one stop at 0,
    // and an empty list gives last = -1 and no stops.
    const qsizetype last = colors.size() - 1;
    for (qsizetype i = 0; i <= last; ++i)
        stops.append({colors[i], last > 0 ? qreal(i) / qreal(last) : 0});
    return stops;
}

} // namespace

QLinearGradient LinearGradient::resolved(const QRectF &shape, ColorScheme scheme) const
{
    // Example: for a shape at (10, 20) sized 100 × 50, the unit point (1, 1) lands at (110, 70).
    const auto place = [&shape](QPointF unit) {
        return QPointF(shape.left() + unit.x() * shape.width(),
                       shape.top() + unit.y() * shape.height());
    };
    QLinearGradient gradient(place(startPoint), place(endPoint));
    for (const Stop &stop : stops)
        gradient.setColorAt(stop.location, stop.color.color(scheme));
    return gradient;
}

const LinearGradient &LinearGradient::mint()
{
    static const LinearGradient gradient{
        evenlySpaced({ColorResource::Gradients::Mint::start(), ColorResource::Gradients::Mint::end()}),
        topLeading, bottomTrailing};
    return gradient;
}

const LinearGradient &LinearGradient::aurora()
{
    static const LinearGradient gradient{
        evenlySpaced({ColorResource::Gradients::Aurora::start(),
                      ColorResource::Gradients::Aurora::end()}),
        topLeading, bottomTrailing};
    return gradient;
}

const LinearGradient &LinearGradient::mintDiagonal()
{
    static const LinearGradient gradient{
        {{ColorResource::Gradients::Mint::start(), 0}, {ColorResource::Gradients::Mint::end(), 1}},
        QPointF(0, 0), QPointF(1, 1)};
    return gradient;
}
