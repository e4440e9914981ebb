/*
 * Paints the travelling border directly. Each paint takes the phase from the current UTC time and
 * turns it into gradient end points. A band between two rounded rectangles is filled within a
 * centred square. The frameSwapped connection of the hosting window repaints the view on every
 * frame.
 */
#include "views/Common/AnimatedGradientBorderView.h"

#include "common/LinearGradient.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <cmath>

AnimatedGradientBorderView::AnimatedGradientBorderView(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Taps go to the view below.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptTouchEvents(false);
    setEnabled(false);
}

void AnimatedGradientBorderView::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    update();
    emit darkChanged();
}

qreal AnimatedGradientBorderView::phase(const QDateTime &time)
{
    // At 12,500 ms, 12.5 s ÷ 5 gives 2.5 periods, so the phase is 0.5. Subtracting the floor keeps
    // the result in [0, 1).
    const qreal periods = qreal(time.toMSecsSinceEpoch()) / 1000.0 / period;
    return periods - std::floor(periods);
}

QPointF AnimatedGradientBorderView::startPoint(qreal p)
{
    // Each quarter of the phase walks one edge. At 0.1 the point is (0.4, 0) on the top edge. At
    // 0.6 it is (0.6, 1), moving left along the bottom.
    if (p < 0.25)
        return {4 * p, 0};
    if (p < 0.5)
        return {1, 4 * (p - 0.25)};
    if (p < 0.75)
        return {1 - 4 * (p - 0.5), 1};
    return {0, 1 - 4 * (p - 0.75)};
}

QPointF AnimatedGradientBorderView::endPoint(qreal p)
{
    const QPointF start = startPoint(p);
    // At phase 0.1 the start is (0.4, 0), so the end is (0.6, 1).
    return {1 - start.x(), 1 - start.y()};
}

void AnimatedGradientBorderView::paintAt(QPainter *painter, const QDateTime &time) const
{
    const qreal w = width();
    const qreal h = height();
    // An empty area has no border to draw.
    if (w <= 0 || h <= 0)
        return;
    // The gradient covers a w × w square centred on the area: on a tall area
    // the border beyond it stays empty.
    const QRectF square(0, (h - w) / 2, w, w);
    LinearGradient gradient = LinearGradient::aurora();
    const qreal p = phase(time);
    gradient.startPoint = startPoint(p);
    gradient.endPoint = endPoint(p);

    QPainterPath outer;
    outer.addRoundedRect(QRectF(0, 0, w, h), cornerRadius, cornerRadius);
    // The inner edge is inset by half the line and its radius shrinks by the same amount, so the
    // band keeps one width around the corners. With a line of 2, the inset is 1 and the inner
    // radius is 17.
    const qreal inset = lineWidth / 2;
    QPainterPath inner;
    inner.addRoundedRect(QRectF(inset, inset, w - 2 * inset, h - 2 * inset),
                         cornerRadius - inset, cornerRadius - inset);

    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipRect(square);
    painter->fillPath(outer.subtracted(inner),
                      gradient.resolved(square, m_dark ? ColorScheme::dark : ColorScheme::light));
}

void AnimatedGradientBorderView::paint(QPainter *painter)
{
    paintAt(painter, QDateTime::currentDateTimeUtc());
}

void AnimatedGradientBorderView::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemSceneChange) {
        // The old window's connection goes first. Without this, a window the view has left would
        // keep asking for repaints.
        disconnect(m_frames);
        // Redraw on every frame, for as long as the view is in a window.
        if (data.window)
            m_frames = connect(data.window, &QQuickWindow::frameSwapped, this,
                               &QQuickItem::update);
    }
    QQuickPaintedItem::itemChange(change, data);
}
