/*
 * Draws component images, tinting template images in the foreground colour through one
 * process-wide cache guarded by a mutex. Images in original rendering mode are drawn unchanged,
 * while every other mode paints the foreground into the image's alpha. prepareComponentImage fills
 * the cache ahead of time so the first paint finds the tinted copy.
 */
#include "formulo/ComponentImagePainter.h"

#include <QCache>
#include <QMutex>
#include <QPainter>

namespace Formulo {

namespace {

// Tinted copies of template images, one per image and colour, so an
// equation is tinted once, not on every paint. Bounded by bytes.
class TintedImages
{
public:
    QImage tinted(const QImage &image, const QColor &foreground)
    {
        // Keyed by the image's Qt cache key and the full colour, alpha included, so the same
        // colour at another opacity is tinted separately.
        const Key key{image.cacheKey(), foreground.rgba64()};
        QMutexLocker locker(&mutex);
        if (const QImage *found = cache.object(key))
            return *found;
        // The image's alpha is the ink; its colour is the foreground.
        QImage made = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter tint(&made);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // Filling the device-independent size covers the whole image even when its device pixel
        // ratio is above 1.
        tint.fillRect(QRectF(QPointF(0, 0), made.deviceIndependentSize()), foreground);
        tint.end();
        // Cost is in KiB and at least 1: a 100 by 50 ARGB32 image is 20000 bytes, cost 19. The
        // cache owns the inserted copy, and the caller gets made.
        cache.insert(key, new QImage(made), qMax<qsizetype>(1, made.sizeInBytes() / 1024));
        return made;
    }

private:
    struct Key
    {
        qint64 image;
        QRgba64 colour;
        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.image, quint64(key.colour));
        }
    };

    QMutex mutex;
    // Total budget 32768 KiB, so 32 MiB of tinted images before the least recently used are
    // evicted.
    QCache<Key, QImage> cache{32 * 1024}; // KiB
};

TintedImages &tintedImages()
{
    // Built on first use; C++ makes this static's initialisation thread-safe.
    static TintedImages images;
    return images;
}

} // namespace

void drawComponentImage(QPainter &painter, const QRectF &target, const ComponentImage &image,
                        const QColor &foreground)
{
    if (image.image.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (image.renderingMode == ImageRenderingMode::original)
        painter.drawImage(target, image.image);
    else
        painter.drawImage(target, tintedImages().tinted(image.image, foreground));
    painter.restore();
}

void prepareComponentImage(const ComponentImage &image, const QColor &foreground)
{
    if (!image.image.isNull() && image.renderingMode != ImageRenderingMode::original)
        tintedImages().tinted(image.image, foreground);
}

} // namespace Formulo
