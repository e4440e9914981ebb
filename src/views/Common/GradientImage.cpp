/*
 * Paints a catalogue image as a mask filled with the mint gradient. Each repaint renders the image
 * at the window's pixel ratio, paints the gradient only where the image has coverage, and then
 * draws the result into the item's bounds.
 */
#include "views/Common/GradientImage.h"

#include "common/ImageResource.h"
#include "common/LinearGradient.h"

#include <QPainter>
#include <QQuickWindow>

#include <cmath>

GradientImage::GradientImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GradientImage::setPath(const QString &path)
{
    if (m_path == path)
        return;
    m_path = path;
    update();
    emit pathChanged();
}

void GradientImage::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    update();
    emit darkChanged();
}

void GradientImage::paint(QPainter *painter)
{
    if (m_path.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Sizes round up, so a 20.3 by 19.6 item asks for a 21 by 20 image.
    const QSize logical(std::ceil(width()), std::ceil(height()));
    QImage stencil = ImageResource(m_path).image(logical, ratio, QColor(Qt::white));
    const QRectF shape(QPointF(0, 0), QSizeF(logical));
    {
        QPainter fill(&stencil);
        // Source-in keeps the image's alpha and replaces its colour with the gradient.
        fill.setCompositionMode(QPainter::CompositionMode_SourceIn);
        fill.fillRect(shape, LinearGradient::mint().resolved(shape, m_dark ? ColorScheme::dark
                                                                           : ColorScheme::light));
    }
    painter->drawImage(shape, stencil);
}
