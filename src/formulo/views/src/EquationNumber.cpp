/*
 * Paints an equation's number on one side of a display equation. Slot::make derives from the
 * rendering settings whether there is a number, its text and which side shows it. refresh remakes
 * the slot and implicit size when the block index, side, font size or attached settings change,
 * and only after componentComplete; a colour change just repaints.
 */
#include "formulo/EquationNumber.h"

#include "formulo/LaTeXSettings.h"
#include "formulo/ViewFont.h"

#include <QFontMetricsF>
#include <QPainter>

namespace Formulo {

EquationNumber::Slot EquationNumber::Slot::make(EquationSide side, int blockIndex, const RenderingSettings &settings)
{
    Slot slot;
    if (settings.equationNumberMode == EquationNumberMode::none)
        return slot;
    // A formatter set in the settings takes precedence over the default one.
    const auto format = settings.formatEquationNumber ? settings.formatEquationNumber : defaultEquationNumberFormat;
    slot.present = true;
    // Numbers count from equationNumberStart: start 1 and block index 2 give the text for 3.
    slot.text = format(settings.equationNumberStart + blockIndex);
    // Both sides' slots get the same text and padding, so each reserves the same width; only the
    // slot on the numbered side is shown.
    if (settings.equationNumberMode == EquationNumberMode::left) {
        slot.shown = side == EquationSide::left;
        slot.leadingPadding = settings.equationNumberOffset;
    } else {
        slot.shown = side == EquationSide::right;
        slot.trailingPadding = settings.equationNumberOffset;
    }
    return slot;
}

EquationNumber::EquationNumber(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void EquationNumber::setBlockIndex(int blockIndex)
{
    if (index == blockIndex)
        return;
    index = blockIndex;
    emit blockIndexChanged();
    refresh();
}

void EquationNumber::setSide(EquationSide side)
{
    if (slotSide == side)
        return;
    slotSide = side;
    emit sideChanged();
    refresh();
}

void EquationNumber::setFontSize(qreal fontSize)
{
    if (size == fontSize)
        return;
    size = fontSize;
    emit fontSizeChanged();
    refresh();
}

void EquationNumber::setColor(const QColor &color)
{
    if (foreground == color)
        return;
    foreground = color;
    emit colorChanged();
    update();
}

void EquationNumber::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    connect(LaTeXSettingsAttached::of(this), &LaTeXSettingsAttached::changed, this, &EquationNumber::refresh);
    refresh();
}

void EquationNumber::refresh()
{
    if (!isComponentComplete())
        return;
    current = Slot::make(slotSide, index, LaTeXSettingsAttached::settingsFor(this));
    if (current.present) {
        const QFontMetricsF metrics(textFont(viewFont(size)));
        // The width is reserved whenever a number is present, even on the side that does not show
        // it.
        setImplicitWidth(current.leadingPadding + metrics.horizontalAdvance(current.text) + current.trailingPadding);
        setImplicitHeight(metrics.height());
    } else {
        setImplicitWidth(0);
        setImplicitHeight(0);
    }
    update();
    emit slotChanged();
}

void EquationNumber::paint(QPainter *painter)
{
    if (!numberShown())
        return;
    const QFont font = textFont(viewFont(size));
    const QFontMetricsF metrics(font);
    painter->setFont(font);
    painter->setPen(foreground);
    // Centres the text's line box vertically: height 30, line height 20 and ascent 16 put the
    // baseline at 5 + 16 = 21.
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    painter->drawText(QPointF(current.leadingPadding, baseline), current.text);
}

} // namespace Formulo
