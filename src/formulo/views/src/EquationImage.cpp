/*
 * A Quick item painting one component image at its natural size in the foreground colour, with its
 * implicit size taken from the image. A SightWatch it owns is told of each scene change with the
 * new window.
 */
#include "formulo/EquationImage.h"

#include "SightWatch.h"

#include "formulo/ComponentImagePainter.h"

#include "QmlValue.h"

namespace Formulo {

EquationImage::EquationImage(QQuickItem *parent)
    : QQuickPaintedItem(parent), sight(std::make_unique<SightWatch>(*this))
{
    setAntialiasing(true);
}

EquationImage::~EquationImage() = default;

void EquationImage::setImage(const QVariant &image)
{
    shown = fromQml<ComponentImage>(image);
    // Unlike setColor, setting an image always repaints and emits, even for an equal value.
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

void EquationImage::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemSceneChange)
        sight->windowChanged(data.window);
}

} // namespace Formulo
