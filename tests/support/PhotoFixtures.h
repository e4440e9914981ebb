#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Small photo files, one for each format the photo library can offer. Each
// shows red over blue, upright and taller than wide. Where a format carries
// a rotation (JPEG's EXIF orientation, TIFF's orientation tag, HEIF's irot)
// its pixels are stored turned by a quarter and the file says so.
namespace PhotoFixtures {

// The file's bytes for a suffix ("heic", "tif", …); empty for a suffix
// there is no fixture for.
QByteArray file(const QString &suffix);

// An SVG drawing as big as a photo that draws in the image at `reference`
// (a path, or a file: or http: address) by the attribute `attribute`
// ("xlink:href" or SVG 2's "href"), as a crafted "photo" does.
QByteArray drawingOf(const QString &reference, const QString &attribute = QStringLiteral("xlink:href"));

// Whether an image shows what every fixture shows: red over blue, upright.
bool isRedOverBlue(const QImage &image);

} // namespace PhotoFixtures
