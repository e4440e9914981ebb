#include "views/Scan/PhotoImport.h"

#include "common/Logger.h"
#include "services/Camera/UprightImage.h"

#include <QFile>

namespace {

const AppError importFailed{QStringLiteral("Varlo.LoadedImageFromCameraRoll.TransferError"), 0, {}};

} // namespace

namespace PhotoImport {

QImage load(const QUrl &url)
{
    if (!url.isLocalFile()) {
        Logger::record(Logger::makeError(QStringLiteral("Couldn't load image from camera roll.")));
        return {};
    }
    QFile file(url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) {
        Logger::record({QStringLiteral("NSCocoaErrorDomain"), int(file.error()),
                        {{QStringLiteral("NSLocalizedDescription"), file.errorString()}}});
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

} // namespace PhotoImport
