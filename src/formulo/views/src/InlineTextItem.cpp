#include "formulo/InlineTextItem.h"

#include "SightWatch.h"

#include "formulo/LaTeXSettings.h"
#include "formulo/ViewFont.h"

#include <QPainter>

namespace Formulo {

InlineTextItem::InlineTextItem(QQuickItem *parent)
    : QQuickPaintedItem(parent), sight(std::make_unique<SightWatch>(*this))
{
    setAntialiasing(true);
}

InlineTextItem::~InlineTextItem() = default;

void InlineTextItem::setFontSize(qreal fontSize)
{
    if (size == fontSize)
        return;
    size = fontSize;
    emit fontSizeChanged();
    invalidate();
}

void InlineTextItem::setColor(const QColor &color)
{
    if (foreground == color)
        return;
    foreground = color;
    emit colorChanged();
    update();
}

void InlineTextItem::setAvailableWidth(qreal width)
{
    if (available == width)
        return;
    available = width;
    emit availableWidthChanged();
    measure();
    layOut();
}

int InlineTextItem::lineCount() const
{
    return layout ? int(layout->lines().size()) : 0;
}

InlineTextOptions InlineTextItem::currentOptions() const
{
    const RenderingSettings settings = LaTeXSettingsAttached::settingsFor(this);
    return {viewFont(size), settings.imageRenderingMode, settings.errorMode, settings.blockMode};
}

void InlineTextItem::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    connect(LaTeXSettingsAttached::of(this), &LaTeXSettingsAttached::changed, this,
            &InlineTextItem::settingsChanged);
    compose();
}

void InlineTextItem::invalidate()
{
    if (isComponentComplete())
        compose();
}

void InlineTextItem::settingsChanged()
{
    if (composedWith != currentOptions())
        compose();
}

void InlineTextItem::compose()
{
    const InlineTextOptions options = currentOptions();
    composedWith = options;
    composed = makePieces(options);
    // Made when first laid out, at the width it is laid out at.
    layout.reset();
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

void InlineTextItem::layOutAt(qreal width)
{
    if (!layout)
        layout = std::make_unique<InlineTextLayout>(composed, textFont(composedWith->font), width);
    layout->setWidth(width);
}

void InlineTextItem::measure()
{
    if (!composedWith || available < 0)
        return;
    layOutAt(available);
    if (fitted != layout->laidOutWidth()) {
        fitted = layout->laidOutWidth();
        emit contentWidthChanged();
    }
}

void InlineTextItem::layOut()
{
    if (!composedWith)
        return;
    laidOut = true;
    layOutAt(widthValid() && width() > 0 ? width() : -1);
    setImplicitHeight(layout->height());
    update();
    emit layoutChanged();
}

void InlineTextItem::updatePolish()
{
    if (!laidOut)
        layOut();
}

void InlineTextItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        layOut();
}

void InlineTextItem::paint(QPainter *painter)
{
    if (layout)
        layout->draw(*painter, foreground);
}

void InlineTextItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemSceneChange)
        sight->windowChanged(data.window);
}

} // namespace Formulo
