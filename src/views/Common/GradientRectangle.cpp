/*
 * Fills its bounds with a rounded rectangle painted in a catalogue gradient; each setter ignores
 * an unchanged value, and otherwise schedules a repaint and emits its signal.
 */
#include "views/Common/GradientRectangle.h"

#include "common/LinearGradient.h"

#include <QPainter>

GradientRectangle::GradientRectangle(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GradientRectangle::setGradient(GradientText::Gradient gradient)
{
    if (m_gradient == gradient)
        return;
    m_gradient = gradient;
    update();
    emit gradientChanged();
}

void GradientRectangle::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    update();
    emit radiusChanged();
}

void GradientRectangle::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    update();
    emit darkChanged();
}

void GradientRectangle::paint(QPainter *painter)
{
    const QRectF bounds(0, 0, width(), height());
    // The gradient is resolved against the item's whole bounds in the dark or light scheme, so its
    // ends follow the item as it resizes.
    const QLinearGradient fill = GradientText::catalogueGradient(m_gradient)
                                     .resolved(bounds, m_dark ? ColorScheme::dark : ColorScheme::light);
    painter->setRenderHint(QPainter::Antialiasing);
    // No pen, so only the fill is drawn.
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(bounds, m_radius, m_radius);
}
