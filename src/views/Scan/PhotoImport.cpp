#include "views/Scan/PhotoImport.h"

#include "common/Logger.h"
#include "services/Camera/UprightImage.h"

#include <QFile>
#include <QThreadPool>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const AppError importFailed{QStringLiteral("Varlo.LoadedImageFromCameraRoll.TransferError"), 0, {}};

AppError readError(const QString &description)
{
    return {QStringLiteral("NSCocoaErrorDomain"), int(QFileDevice::OpenError),
            {{QStringLiteral("NSLocalizedDescription"), description}}};
}

// Opens the file without waiting on it: a FIFO or a device behind a photo's
// name would block a reading thread, and quitting with it. Only a regular
// file is kept, checked on the descriptor itself so nothing can change
// between the check and the read. -1 with `why` set when refused.
int openRegularFile(const QString &path, QString &why)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        why = qt_error_string(errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        why = QStringLiteral("Not a regular file");
        return -1;
    }
    return descriptor;
}

} // namespace

namespace PhotoImport {

QImage load(const QUrl &url)
{
    if (!url.isLocalFile()) {
        Logger::record(Logger::makeError(QStringLiteral("Couldn't load image from camera roll.")));
        return {};
    }
    QString why;
    const int descriptor = openRegularFile(url.toLocalFile(), why);
    QFile file;
    if (descriptor < 0 || !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (descriptor >= 0)
            ::close(descriptor);
        Logger::record(readError(descriptor < 0 ? why : file.errorString()));
        return {};
    }
    const QImage image = UprightImage::decode(&file);
    if (image.isNull()) {
        // The import records its failure, and so does the load that threw it.
        Logger::record(importFailed);
        Logger::record(importFailed);
    }
    return image;
}

QThreadPool &threads()
{
    static QThreadPool *const pool = new QThreadPool;
    return *pool;
}

bool isRunning()
{
    return threads().activeThreadCount() > 0;
}

} // namespace PhotoImport
