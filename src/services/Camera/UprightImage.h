#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

class QIODevice;

// Decodes a photo's file data with its pixels upright: the orientation its
// EXIF data (or a HEIF file's rotation) carries is applied to the pixels.
// Only the formats readableSuffixes() names are read, told by the data's
// content whatever its name; data in any other format (SVG above all, which
// would draw in other files it names) gives a null image. Photos of up to
// 100 megapixels are accepted (a 48-megapixel phone photo is more than Qt
// takes by default); larger ones give a null image too. The image holds the
// pixels alone, in sRGB: nothing of the file's texts or colour profile goes
// with it into what is sent or stored. Any thread.
namespace UprightImage {

inline constexpr qint64 maximumPixels = 100'000'000;

QImage decode(const QByteArray &fileData);
QImage decode(QIODevice *device);

// The file suffixes of today's photo and screenshot formats that this build
// decodes, lower case ("jpg", "heic", "webp", …).
QStringList readableSuffixes();

} // namespace UprightImage
