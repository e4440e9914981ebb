#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// Small photo files, one for each format the photo library can offer. Each
// shows red over blue, upright and taller than wide. Where a format carries
// a rotation (JPEG's EXIF orientation, TIFF's orientation tag, HEIF's irot)
// its pixels are stored turned by a quarter and the file says so.
namespace PhotoFixtures {

// The file's bytes for a suffix ("heic", "tif", …); empty for a suffix
// there is no fixture for.
QByteArray file(const QString &suffix);

// A photo as a phone or an editor leaves it, red over blue, carrying what
// must stay on the student's device: the author's name, an XMP packet with
// where it was taken, when, a comment, and a wide-gamut colour profile.
// "png" or "jpg"; empty for any other suffix.
QByteArray withPrivateTexts(const QString &suffix);
// The texts withPrivateTexts() carries: none may leave the device.
QStringList privateTexts();

// An SVG drawing as big as a photo that draws in the image at `reference`
// (a path, or a file: or http: address) by the attribute `attribute`
// ("xlink:href" or SVG 2's "href"), as a crafted "photo" does.
QByteArray drawingOf(const QString &reference, const QString &attribute = QStringLiteral("xlink:href"));

// Whether an image shows what every fixture shows: red over blue, upright.
bool isRedOverBlue(const QImage &image);

} // namespace PhotoFixtures
