/*
 * A Quick painted item that wraps its text twice: measure wraps at the available width to report
 * the width the text needs, and layOut wraps at the item's own width to set its implicit height
 * and repaint. New text, a changed available width or item width, and the frame's polish each lead
 * to layOut, and laidOut keeps the polish from repeating it.
 */
#include "formulo/FittedTextItem.h"

#include "SightWatch.h"

namespace Formulo {

FittedTextItem::FittedTextItem(QQuickItem *parent)
    : QQuickPaintedItem(parent), sight(std::make_unique<SightWatch>(*this))
{
    setAntialiasing(true);
}

FittedTextItem::~FittedTextItem() = default;

void FittedTextItem::setAvailableWidth(qreal width)
{
    if (available == width)
        return;
    available = width;
    emit availableWidthChanged();
    measure();
    layOut();
}

void FittedTextItem::textRemade()
{
    laidOut = false;
    measure();
    // Made before its width is set, it is laid out once the width comes or
    // at the frame's polish, whichever is first: not unwrapped first and
    // then again.
    if (widthValid())
        layOut();
    else
        polish();
}

void FittedTextItem::measure()
{
    // A negative available width means there is none to measure against yet.
    if (!hasText() || available < 0)
        return;
    wrapTextAt(available);
    // contentWidthChanged is emitted only when the measured width really changes.
    if (fitted != textLaidOutWidth()) {
        fitted = textLaidOutWidth();
        emit contentWidthChanged();
    }
}

void FittedTextItem::layOut()
{
    if (!hasText())
        return;
    laidOut = true;
    // A zero or unset item width passes -1 to wrapTextAt instead of the width.
    wrapTextAt(widthValid() && width() > 0 ? width() : -1);
    setImplicitHeight(textHeight());
    update();
    textLaidOut();
}

void FittedTextItem::updatePolish()
{
    if (!laidOut)
        layOut();
}

void FittedTextItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A height change alone does not wrap the text again.
    if (newGeometry.width() != oldGeometry.width())
        layOut();
}

void FittedTextItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemSceneChange)
        sight->windowChanged(data.window);
}

} // namespace Formulo
