#pragma once

#include "formulo/SVG.h"

#include <QImage>

#include <optional>

namespace Formulo {

// The image of a record at `xHeight` points per ex and `scale` pixels per
// point; nothing when the markup does not draw or the image would be larger
// than an equation image may be.
std::optional<QImage> drawEquation(const SVG &svg, qreal xHeight, qreal scale);

} // namespace Formulo
