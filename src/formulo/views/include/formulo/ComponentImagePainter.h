#pragma once

#include "formulo/Renderer.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace Formulo {

// Draws an equation's image into `target`: a template image takes the
// foreground colour, an original image keeps its own.
void drawComponentImage(QPainter &painter, const QRectF &target, const ComponentImage &image,
                        const QColor &foreground);

} // namespace Formulo
