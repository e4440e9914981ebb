#include "services/Camera/UprightImage.h"

#include "services/Camera/HeifImage.h"

#include <QBuffer>
#include <QImageReader>

#include <mutex>

namespace {

QImage readUpright(QImageReader &reader)
{
    static std::once_flag allocationLimit;
    // Qt's own limit (128 MB) would refuse ordinary phone photos; the pixel
    // count is checked below instead. 4 bytes a pixel, with room to convert.
    std::call_once(allocationLimit, [] {
        QImageReader::setAllocationLimit(int(UprightImage::maximumPixels * 4 / (1024 * 1024)) + 64);
    });
    reader.setAutoTransform(true);
    // Read from the header, before any pixel is allocated.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > UprightImage::maximumPixels)
        return {};
    return reader.read();
}

} // namespace

namespace UprightImage {

QImage decode(const QByteArray &fileData)
{
    if (fileData.isEmpty())
        return {};
    if (HeifImage::isHeif(fileData.left(12)))
        return HeifImage::decode(fileData, maximumPixels);
    QBuffer buffer;
    buffer.setData(fileData);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readUpright(reader);
}

QImage decode(QIODevice *device)
{
    if (HeifImage::isHeif(device->peek(12)))
        return HeifImage::decode(device->readAll(), maximumPixels);
    QImageReader reader(device);
    return readUpright(reader);
}

QStringList readableSuffixes()
{
    // Suffix and the Qt format that reads it.
    static const std::pair<const char *, const char *> qtFormats[] = {
        {"jpg", "jpeg"}, {"jpeg", "jpeg"}, {"png", "png"}, {"webp", "webp"},
        {"gif", "gif"},  {"tif", "tiff"},  {"tiff", "tiff"}, {"bmp", "bmp"},
    };
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QStringList suffixes;
    for (const auto &[suffix, format] : qtFormats)
        if (readable.contains(format))
            suffixes << QString::fromLatin1(suffix);
    return suffixes + HeifImage::readableSuffixes();
}

} // namespace UprightImage
