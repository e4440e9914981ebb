#pragma once

#include <QByteArray>
#include <QImage>
#include <QStringList>

// HEIF photos (the HEIC that phones save, and AVIF), which Qt cannot read,
// decoded by libheif with their rotation and mirroring applied. Any thread.
namespace HeifImage {

// Whether a file beginning with these bytes (12 are enough) is a HEIF file.
bool isHeif(const QByteArray &head);

// The upright image; null when the data cannot be decoded or the image has
// more than `maximumPixels`, which is checked before any pixel is decoded.
QImage decode(const QByteArray &fileData, qint64 maximumPixels);

// The file suffixes whose coding this build can decode ("heic", "avif", …).
QStringList readableSuffixes();

// Opens libheif on a pool thread, for a screen that will soon read photos:
// neither its first photo nor its photo library then waits for the library.
void prepareInBackground();

} // namespace HeifImage
