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

// Makes what drawing the image in `foreground` needs (a template image's
// tinted copy) ahead of the draw; any thread. A layout made on the worker
// calls it, so the first frame on the main thread only finds the copy.
void prepareComponentImage(const ComponentImage &image, const QColor &foreground);

} // namespace Formulo
