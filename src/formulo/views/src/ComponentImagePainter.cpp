#include "formulo/ComponentImagePainter.h"

#include <QPainter>

namespace Formulo {

void drawComponentImage(QPainter &painter, const QRectF &target, const ComponentImage &image,
                        const QColor &foreground)
{
    if (image.image.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (image.renderingMode == ImageRenderingMode::original) {
        painter.drawImage(target, image.image);
    } else {
        // The image's alpha is the ink; its colour is the foreground.
        QImage tinted = image.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter tint(&tinted);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(QRectF(QPointF(0, 0), tinted.deviceIndependentSize()), foreground);
        tint.end();
        painter.drawImage(target, tinted);
    }
    painter.restore();
}

} // namespace Formulo
