#include "formulo/InlineTextItem.h"

#include "formulo/LaTeXSettings.h"
#include "formulo/ViewFont.h"

#include <QPainter>

namespace Formulo {

InlineTextItem::InlineTextItem(QQuickItem *parent) : QQuickPaintedItem(parent)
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
    layout = std::make_unique<InlineTextLayout>(composed, textFont(options.font));
    setImplicitWidth(layout->naturalWidth());
    measure();
    layOut();
}

void InlineTextItem::measure()
{
    if (!layout || available < 0)
        return;
    layout->setWidth(available);
    if (fitted != layout->laidOutWidth()) {
        fitted = layout->laidOutWidth();
        emit contentWidthChanged();
    }
}

void InlineTextItem::layOut()
{
    if (!layout)
        return;
    layout->setWidth(widthValid() && width() > 0 ? width() : -1);
    setImplicitHeight(layout->height());
    update();
    emit layoutChanged();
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

} // namespace Formulo
