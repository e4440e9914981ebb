#include "services/Camera/UprightImage.h"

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
    QBuffer buffer;
    buffer.setData(fileData);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readUpright(reader);
}

QImage decode(QIODevice *device)
{
    QImageReader reader(device);
    return readUpright(reader);
}

} // namespace UprightImage
