/*
 * Paints wrapped text with a catalogue gradient and keeps its implicit size in step with the text,
 * font and width. Setting the text or font re-measures through relayout, while setting the
 * gradient or scheme only repaints. Measuring waits until the component is complete.
 */
#include "views/Common/GradientText.h"

#include "common/LinearGradient.h"

#include <QFontMetricsF>
#include <QPainter>

#include <limits>

namespace {

// Measuring and drawing use the same flags, so the measured height matches the painted lines.
constexpr int wrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

const LinearGradient &GradientText::catalogueGradient(Gradient gradient)
{
    switch (gradient) {
    case Mint:
        return LinearGradient::mint();
    case Aurora:
        return LinearGradient::aurora();
    case MintDiagonal:
        return LinearGradient::mintDiagonal();
    }
    // Each enumerator returns above, so the end of the switch is marked unreachable.
    Q_UNREACHABLE();
}

GradientText::GradientText(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    relayout();
}

void GradientText::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    relayout();
    emit textChanged();
}

void GradientText::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    relayout();
    emit fontChanged();
}

void GradientText::setGradient(Gradient gradient)
{
    if (m_gradient == gradient)
        return;
    m_gradient = gradient;
    update();
    emit gradientChanged();
}

void GradientText::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    update();
    emit darkChanged();
}

QRectF GradientText::textBounds(qreal width) const
{
    const QFontMetricsF metrics(m_font);
    // The huge height leaves the measurement limited only by the width, so it counts every wrapped
    // line.
    return metrics.boundingRect(QRectF(0, 0, width, std::numeric_limits<int>::max()), wrapFlags,
                                m_text);
}

void GradientText::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    relayout();
}

void GradientText::relayout()
{
    // QML sets the font a part at a time: each part would load a font of its own.
    if (!isComponentComplete())
        return;
    const QRectF singleLine = textBounds(std::numeric_limits<int>::max());
    setImplicitWidth(std::ceil(singleLine.width()));
    // Without a width of its own, the text is measured unwrapped.
    const qreal width = widthValid() ? this->width() : singleLine.width();
    // Empty text still takes one line's height, so the item does not shrink to zero height.
    setImplicitHeight(std::ceil(m_text.isEmpty() ? QFontMetricsF(m_font).height()
                                                 : textBounds(width).height()));
    update();
}

void GradientText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only a new width can change the wrapping; a change of height alone needs no re-measure.
    if (newGeometry.width() != oldGeometry.width())
        relayout();
}

void GradientText::paint(QPainter *painter)
{
    const QRectF bounds = textBounds(width());
    // The gradient spans the text's bounds at the current width, not the whole item.
    const QLinearGradient gradient = catalogueGradient(m_gradient).resolved(
        bounds, m_dark ? ColorScheme::dark : ColorScheme::light);
    painter->setFont(m_font);
    painter->setPen(QPen(QBrush(gradient), 0));
    painter->drawText(QRectF(0, 0, width(), height()), wrapFlags, m_text);
}
