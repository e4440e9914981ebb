#pragma once

#include <QImage>
#include <QUrl>

class QThreadPool;

// A photo picked from the photo library (a file on a desktop), imported with
// its pixels upright. What goes wrong is recorded as a non-fatal error and
// gives a null image: no local file, "Couldn't load image from camera roll.";
// a file that cannot be opened or is no regular file (a FIFO or a device
// behind a photo's name is refused, never waited on), the read error; data
// in no format the library offers (a drawing named as a photo included), or
// an image of more than 100 megapixels, the import failure, recorded twice
// (once by the import and once by its caller).
// Any thread.
namespace PhotoImport {

QImage load(const QUrl &url);

// The threads imports run on. Quitting never waits on them: the pool is
// never destroyed (its end would wait), and the application object's end,
// which waits on Qt's shared pool, is skipped while one runs (see
// AppLaunch::endProcess).
QThreadPool &threads();
// Whether an import is at work.
bool isRunning();

} // namespace PhotoImport
