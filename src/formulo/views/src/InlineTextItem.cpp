/*
 * A Qt Quick item that shows inline pieces wrapped to its width in one colour. compose builds the
 * pieces from the current settings and font size through makePieces and drops any old layout.
 * wrapTextAt then builds the layout lazily at the width it is given, and paint draws whatever
 * layout exists. Font size changes recompose once the component is complete, settings changes
 * recompose only when the options differ, and colour changes only repaint.
 */
#include "formulo/InlineTextItem.h"

#include "formulo/LaTeXSettings.h"
#include "formulo/ViewFont.h"

#include <QPainter>

namespace Formulo {

InlineTextItem::InlineTextItem(QQuickItem *parent)
    : FittedTextItem(parent)
{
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
    // Colour is applied only when drawing, so a repaint is enough and the layout stays.
    update();
}

int InlineTextItem::lineCount() const
{
    // Zero until wrapTextAt has made a layout after the last compose.
    return layout ? int(layout->lines().size()) : 0;
}

InlineTextOptions InlineTextItem::currentOptions() const
{
    const RenderingSettings settings = LaTeXSettingsAttached::settingsFor(this);
    return {viewFont(size), settings.imageRenderingMode, settings.errorMode, settings.blockMode};
}

void InlineTextItem::componentComplete()
{
    FittedTextItem::componentComplete();
    // Connected and composed only once complete, so the first composition sees the final property
    // values.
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
    // changed also fires on parent and window changes, which often leave the options equal;
    // comparing skips needless rebuilds.
    if (composedWith != currentOptions())
        compose();
}

void InlineTextItem::compose()
{
    const InlineTextOptions options = currentOptions();
    // Kept so settingsChanged can compare against it and wrapTextAt uses the font the pieces were
    // made with.
    composedWith = options;
    composed = makePieces(options);
    // Made when first laid out, at the width it is laid out at.
    layout.reset();
    textRemade();
}

void InlineTextItem::wrapTextAt(qreal width)
{
    // Made on the first call after compose; later calls only pass the width on, which
    // InlineTextLayout ignores when it is unchanged.
    if (!layout)
        layout = std::make_unique<InlineTextLayout>(composed, textFont(composedWith->font), width);
    layout->setWidth(width);
}

void InlineTextItem::paint(QPainter *painter)
{
    // Nothing is painted before the first layout.
    if (layout)
        layout->draw(*painter, foreground);
}

} // namespace Formulo
