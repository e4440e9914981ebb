/*
 * Paints one photo clipped to a rounded frame with a faint outline. Setting the image or the
 * maximum width recomputes the implicit size, which the layout then reads.
 */
#include "views/Chat/PhotoView.h"

#include <QPainter>
#include <QPainterPath>

PhotoView::PhotoView(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PhotoView::setImage(const QImage &image)
{
    m_image = image;
    updateImplicitSize();
    update();
    emit imageChanged();
}

void PhotoView::setMaxWidth(qreal width)
{
    // An equal width changes nothing, so no resize or signal follows.
    if (qFuzzyCompare(m_maxWidth, width))
        return;
    m_maxWidth = width;
    updateImplicitSize();
    emit maxWidthChanged();
}

void PhotoView::updateImplicitSize()
{
    // With no photo or no room there is nothing to lay out.
    if (m_image.isNull() || m_maxWidth <= 0) {
        setImplicitSize(0, 0);
        return;
    }
    // Fits into a maxWidth × 200 box keeping proportions: a 1200×800 photo with maxWidth 300 gives
    // 300×200, and an 800×1200 photo gives about 133×200.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(m_maxWidth, 200), Qt::KeepAspectRatio);
    setImplicitSize(fitted.width(), fitted.height());
}

void PhotoView::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    const QRectF frame(0, 0, width(), height());
    QPainterPath outline;
    outline.addRoundedRect(frame, 19, 19);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    // Clipping to the rounded path cuts the image's corners.
    painter->setClipPath(outline);
    painter->drawImage(frame, m_image);
    // Clipping is turned off first so the outline's outer half, which lies beyond the path, is
    // drawn too.
    painter->setClipping(false);
    painter->setPen(QPen(QColor(0, 0, 0, 13), 0.5));
    painter->drawPath(outline);
}
