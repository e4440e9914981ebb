#include "services/Camera/UprightImage.h"

#include "services/Camera/HeifImage.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>

#include <mutex>

namespace {

// The Qt formats of today's photos and screenshots, by the suffixes that name them.
constexpr std::pair<const char *, const char *> offeredQtFormats[] = {
    {"jpg", "jpeg"}, {"jpeg", "jpeg"}, {"png", "png"}, {"webp", "webp"},
    {"gif", "gif"},  {"tif", "tiff"},  {"tiff", "tiff"}, {"bmp", "bmp"},
};

// The offered Qt format the data is in, told by its content alone (never by a
// name); empty for every other. Only that format's reader ever sees the data:
// among Qt's others is SVG's, which draws in whatever files and addresses an
// image names.
QByteArray offeredFormatOf(QIODevice *device)
{
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    const qint64 start = device->pos();
    for (const auto &[suffix, format] : offeredQtFormats) {
        if (!readable.contains(format))
            continue;
        QImageReader probe(device, format);
        probe.setAutoDetectImageFormat(false);
        const bool recognised = probe.canRead();
        // Some readers move the device while they look; the next starts where this one did.
        device->seek(start);
        if (recognised)
            return format;
    }
    return {};
}

// The pixels alone, as a new bitmap: a reader keeps the file's texts (PNG's
// author, an XMP packet with the place it was taken, a JPEG's comments) and
// its colour profile in the image, and every copy and every file written from
// it carries them on to the tutor and the store. Colours are turned into sRGB
// first, which a file without a profile means. The pixels are shared, not copied.
QImage pixelsOnly(QImage image)
{
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace::SRgb)
        image.convertToColorSpace(QColorSpace::SRgb);
    auto *source = new QImage(std::move(image));
    QImage pixels(source->bits(), source->width(), source->height(), source->bytesPerLine(), source->format(),
                  [](void *kept) { delete static_cast<QImage *>(kept); }, source);
    pixels.setColorTable(source->colorTable());
    return pixels;
}

QImage readUpright(QIODevice *device, const QByteArray &format)
{
    static std::once_flag allocationLimit;
    // Qt's own limit (128 MB) would refuse ordinary phone photos; the pixel
    // count is checked below instead. 4 bytes a pixel, with room to convert.
    std::call_once(allocationLimit, [] {
        QImageReader::setAllocationLimit(int(UprightImage::maximumPixels * 4 / (1024 * 1024)) + 64);
    });
    QImageReader reader(device, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    // Read from the header, before any pixel is allocated.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > UprightImage::maximumPixels)
        return {};
    QImage image = reader.read();
    return image.isNull() ? image : pixelsOnly(std::move(image));
}

} // namespace

namespace UprightImage {

QImage decode(const QByteArray &fileData)
{
    QBuffer buffer;
    buffer.setData(fileData);
    buffer.open(QIODevice::ReadOnly);
    return decode(&buffer);
}

QImage decode(QIODevice *device)
{
    if (HeifImage::isHeif(device->peek(12)))
        return HeifImage::decode(device->readAll(), maximumPixels);
    const QByteArray format = offeredFormatOf(device);
    return format.isEmpty() ? QImage() : readUpright(device, format);
}

QStringList readableSuffixes()
{
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QStringList suffixes;
    for (const auto &[suffix, format] : offeredQtFormats)
        if (readable.contains(format))
            suffixes << QString::fromLatin1(suffix);
    return suffixes + HeifImage::readableSuffixes();
}

} // namespace UprightImage
