/*
 * Holds a scan screen's state over a camera service that it makes its child. Captured photos and
 * live frames arrive from the service and are stored and announced. Status, flash and zoom are
 * read from the service on demand and announced together by changed. A crop cuts the taken photo
 * using the view finder size the view sets. Library imports run on PhotoImport's pool and report
 * back on the main thread. A counter keeps isLoadingImage true until the last of several
 * overlapping imports finishes.
 */
#include "views/Scan/ScanViewModel.h"

#include "views/Scan/CropGeometry.h"
#include "views/Scan/PhotoImport.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QVideoFrame>
#include <QVideoSink>

#include <cmath>

ScanViewModel::ScanViewModel(CameraServiceSupporting *cameraService, QObject *parent)
    : QObject(parent)
    , m_cameraService(cameraService)
{
    // As the parent, this model deletes the service when it is itself deleted.
    m_cameraService->setParent(this);
    connect(m_cameraService, &CameraServiceSupporting::photoOutputUpdated, this, [this](const QImage &photo) {
        // A null capture is ignored, so it never clears a photo already shown.
        if (photo.isNull())
            return;
        m_photoTaken = photo;
        emit photoTakenChanged();
        emit changed();
    });
    connect(m_cameraService, &CameraServiceSupporting::statusChanged, this, [this] { emit changed(); });
    // Frames come on the platform's thread and are turned into images here, one at a time.
    connect(m_cameraService->frameOutput(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        // An invalid or unconvertible frame is skipped, so the last good camera image stays.
        const QImage image = frame.isValid() ? frame.toImage() : QImage();
        if (image.isNull())
            return;
        m_cameraImage = image;
        emit cameraImageChanged();
    });
}

void ScanViewModel::clearPhoto()
{
    // Clearing when there is no photo emits nothing.
    if (m_photoTaken.isNull())
        return;
    m_photoTaken = QImage();
    emit photoTakenChanged();
    emit changed();
}

void ScanViewModel::setViewFinderFrame(QSizeF size)
{
    if (m_viewFinderFrame == size)
        return;
    m_viewFinderFrame = size;
    emit viewFinderFrameChanged();
}

QString ScanViewModel::zoomLabel() const
{
    return zoomLabel(m_cameraService->isUltraWideCamera(), QLocale());
}

QString ScanViewModel::zoomLabel(bool isUltraWide, const QLocale &locale)
{
    const double number = isUltraWide ? 0.5 : 1;
    // At most one fraction digit, none when it is zero.
    const double rounded = std::round(number * 10) / 10;
    return locale.toString(rounded, 'g', QLocale::FloatingPointShortest) + QChar(0x00D7);
}

bool ScanViewModel::isZoomButtonHidden() const
{
    if (hasPhoto())
        return true;
    // The button shows only with no photo, an ultra-wide camera present and a configured camera.
    if (m_cameraService->hasUltraWideCamera())
        return m_cameraService->status() != CameraStatus::configured;
    return true;
}

void ScanViewModel::setFlashActive(bool active)
{
    m_cameraService->setFlashActive(active);
    // Flash state is read from the service through changed, so refresh announces the new value.
    refresh();
}

QImage ScanViewModel::crop(const QRectF &rect) const
{
    // value_or turns "no crop" into a null image, which ScanScreen::usePhoto treats as failure.
    return CropGeometry::crop(m_photoTaken, rect, m_viewFinderFrame).value_or(QImage());
}

void ScanViewModel::refresh()
{
    emit changed();
}

void ScanViewModel::start()
{
    m_cameraService->start();
}

void ScanViewModel::stop()
{
    m_cameraService->stop();
}

void ScanViewModel::capturePhoto()
{
    m_cameraService->capturePhoto();
}

void ScanViewModel::toggleUltraWideCamera()
{
    // The completion may run after this model is gone; the QPointer makes it do nothing then.
    QPointer<ScanViewModel> self(this);
    m_cameraService->toggleUltraWideCamera([self] {
        if (self)
            self->refresh();
    });
}

void ScanViewModel::loadImage(const QUrl &url)
{
    // The counter rises before the work starts and falls only in the queued callback, whatever the
    // import gives.
    ++m_loadingImages;
    emit isLoadingImageChanged();
    QPointer<ScanViewModel> self(this);
    // A phone photo takes a while to decode: the screen stays live meanwhile.
    PhotoImport::threads().start([self, url] {
        const QImage image = PhotoImport::load(url);
        // The callback is queued to the application object, so the counter and signal are touched
        // on the main thread. It checks self there, in case the model has been deleted meanwhile.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, image] {
            if (!self)
                return;
            --self->m_loadingImages;
            emit self->isLoadingImageChanged();
            // A failed import only lowers the counter; no signal follows.
            if (!image.isNull())
                emit self->imageLoaded(image);
        }, Qt::QueuedConnection);
    });
}
