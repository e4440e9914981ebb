#include "formulo/EquationImage.h"

#include "formulo/ComponentImagePainter.h"

#include "QmlValue.h"

namespace Formulo {

EquationImage::EquationImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void EquationImage::setImage(const QVariant &image)
{
    shown = fromQml<ComponentImage>(image);
    setImplicitSize(shown.size.width(), shown.size.height());
    update();
    emit imageChanged();
}

void EquationImage::setColor(const QColor &color)
{
    if (foreground == color)
        return;
    foreground = color;
    emit colorChanged();
    update();
}

void EquationImage::paint(QPainter *painter)
{
    drawComponentImage(*painter, QRectF(QPointF(0, 0), shown.size), shown, foreground);
}

} // namespace Formulo
