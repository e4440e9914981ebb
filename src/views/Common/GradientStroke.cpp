/*
 * Strokes a rounded outline with a two-colour gradient whose end points are the unit points scaled
 * to the item's size.
 */
#include "views/Common/GradientStroke.h"

#include <QLinearGradient>
#include <QPainter>

GradientStroke::GradientStroke(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GradientStroke::paint(QPainter *painter)
{
    const QSizeF size(width(), height());
    // A 100 by 40 item with points (0, 0) and (1, 1) gets a gradient from (0, 0) to (100, 40).
    QLinearGradient gradient(QPointF(m_startPoint.x() * size.width(), m_startPoint.y() * size.height()),
                             QPointF(m_endPoint.x() * size.width(), m_endPoint.y() * size.height()));
    gradient.setColorAt(0, m_startColor);
    gradient.setColorAt(1, m_endColor);
    // The line lies inside the bounds, its centre half a line in.
    const qreal inset = m_lineWidth / 2;
    const QRectF outline = QRectF(QPointF(0, 0), size).adjusted(inset, inset, -inset, -inset);
    QPen pen(QBrush(gradient), m_lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // Lowering the radius by the inset keeps the stroke's outer edge on a corner of radius
    // m_radius.
    painter->drawRoundedRect(outline, m_radius - inset, m_radius - inset);
}
