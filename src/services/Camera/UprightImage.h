#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

// Decodes a photo's file data with its pixels upright: the orientation its
// EXIF data carries is applied to the pixels. Photos of up to 100 megapixels
// are accepted (a 48-megapixel phone photo is more than Qt takes by default);
// larger ones, and data that is no image, give a null image. Any thread.
namespace UprightImage {

inline constexpr qint64 maximumPixels = 100'000'000;

QImage decode(const QByteArray &fileData);
QImage decode(QIODevice *device);

} // namespace UprightImage
