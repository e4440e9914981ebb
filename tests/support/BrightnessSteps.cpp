/*
 * Scans a rectangle given in points for its darkest and brightest grey levels and the largest grey
 * difference between neighbouring pixels.
 */
#include "support/BrightnessSteps.h"

#include <QImage>
#include <QRectF>

#include <algorithm>

namespace BrightnessSteps {

Found in(const QImage &image, const QRectF &rect)
{
    const qreal ratio = image.devicePixelRatio();
    // Scaled to device pixels, rounded outward and clipped to the image; a 10×10 point rect at
    // ratio 2 covers 20×20 pixels.
    const QRect pixels = QRectF(rect.topLeft() * ratio, rect.size() * ratio).toAlignedRect() & image.rect();
    Found found;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const int here = qGray(image.pixel(x, y));
            found.lowest = std::min(found.lowest, here);
            found.highest = std::max(found.highest, here);
            // Each pixel is compared only with its left and upper neighbours, so every adjacent
            // pair is measured once.
            if (x > pixels.left())
                found.sharpestStep = std::max(found.sharpestStep, qAbs(here - qGray(image.pixel(x - 1, y))));
            if (y > pixels.top())
                found.sharpestStep = std::max(found.sharpestStep, qAbs(here - qGray(image.pixel(x, y - 1))));
        }
    }
    return found;
}

} // namespace BrightnessSteps
