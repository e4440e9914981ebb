/*
 * Drives the scan screen's controls from a ScanViewModel. Each getter reads the model's photo,
 * flash and camera status, and the model's change signals are relayed as stateChanged and
 * shutterImageChanged so the view reads them again. A tap checks the same enabled rule the view
 * shows before it acts. A hand-over emits handedOver, logs its source and emits finished. The
 * hand-over is either a cropped camera photo or a library image. A library image goes out through
 * the model's loadImage and comes back through its imageLoaded signal.
 */
#include "views/Scan/ScanScreen.h"

#include "common/LocalizedText.h"
#include "common/Logger.h"
#include "services/Camera/HeifImage.h"
#include "services/Camera/UprightImage.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

void logInserted(const QString &source)
{
    Logger::logEvent(QStringLiteral("scanned_text_inserted"), QMap<QString, QString>{{QStringLiteral("source"), source}});
}

} // namespace

ScanScreen::ScanScreen(QObject *parent)
    : QObject(parent)
{
    // The photo library's name filters and a HEIC photo both need libheif.
    HeifImage::prepareInBackground();
}

// The three old connections are dropped before the pointer changes, so a replaced model can no
// longer reach this screen. All three signals then fire because every derived property depends on
// the model, even when it becomes null.
void ScanScreen::setViewModel(ScanViewModel *model)
{
    if (m_viewModel == model)
        return;
    disconnect(m_changed);
    disconnect(m_photoChanged);
    disconnect(m_loaded);
    m_viewModel = model;
    if (model) {
        m_changed = connect(model, &ScanViewModel::changed, this, &ScanScreen::stateChanged);
        // Taking or clearing a photo changes the hint and buttons and also the shutter image, so
        // both are announced.
        m_photoChanged = connect(model, &ScanViewModel::photoTakenChanged, this, [this] {
            emit stateChanged();
            emit shutterImageChanged();
        });
        m_loaded = connect(model, &ScanViewModel::imageLoaded, this, &ScanScreen::useLibraryImage);
    }
    emit viewModelChanged();
    emit stateChanged();
    emit shutterImageChanged();
}

void ScanScreen::setCroppingRect(const QRectF &rect)
{
    if (m_croppingRect == rect)
        return;
    m_croppingRect = rect;
    emit croppingRectChanged();
}

ScanScreen::HintKind ScanScreen::hintKind() const
{
    if (!m_viewModel)
        return NoHint;
    // A photo on screen outranks the camera status: with a photo the hint is CropHint even when
    // access is refused.
    if (m_viewModel->hasPhoto())
        return CropHint;
    switch (m_viewModel->status()) {
    case CameraStatus::unauthorized:
        return PermissionHint;
    case CameraStatus::configured:
        return DescriptionHint;
    case CameraStatus::unconfigured:
    case CameraStatus::failed:
        return NoHint;
    }
    // Reached only for a status value outside the four listed.
    return NoHint;
}

QString ScanScreen::hintText() const
{
    switch (hintKind()) {
    case CropHint:
        return LocalizedText::Scan::crop();
    case PermissionHint:
        return LocalizedText::Scan::Permissions::hint();
    case DescriptionHint:
        return LocalizedText::Scan::description();
    case NoHint:
        return {};
    }
    return {};
}

QString ScanScreen::permissionButtonText() const
{
    return LocalizedText::Scan::Permissions::button();
}

QString ScanScreen::leftButtonImage() const
{
    if (m_viewModel && m_viewModel->hasPhoto())
        return QStringLiteral("Scan/Dismiss");
    return m_viewModel && m_viewModel->isFlashActive() ? QStringLiteral("Scan/FlashlightOn")
                                                       : QStringLiteral("Scan/FlashlightOff");
}

qreal ScanScreen::leftButtonOpacity() const
{
    if (m_viewModel && m_viewModel->hasPhoto())
        return 1;
    // Without a photo, a camera with no flash shows the button at half opacity, and
    // leftButtonEnabled also disables it.
    return m_viewModel && m_viewModel->hasFlash() ? 1 : 0.5;
}

bool ScanScreen::leftButtonEnabled() const
{
    return m_viewModel && (m_viewModel->hasFlash() || m_viewModel->hasPhoto());
}

bool ScanScreen::shutterEnabled() const
{
    // Taking a photo needs a configured camera, but using a photo already taken works whatever the
    // status.
    return m_viewModel && (m_viewModel->status() == CameraStatus::configured || m_viewModel->hasPhoto());
}

void ScanScreen::setShutterButtonPressed(bool pressed)
{
    if (m_shutterButtonPressed == pressed)
        return;
    m_shutterButtonPressed = pressed;
    emit shutterButtonPressedChanged();
    // The pressed state picks the shutter image, so that image is announced too.
    emit shutterImageChanged();
}

QString ScanScreen::shutterImage() const
{
    if (m_viewModel && m_viewModel->hasPhoto())
        return QStringLiteral("Scan/Solve");
    return m_shutterButtonPressed ? QStringLiteral("Scan/ShutterPressed") : QStringLiteral("Scan/Shutter");
}

QUrl ScanScreen::libraryFolder()
{
    // A missing folder would open the dialog wherever the app was started.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to the home folder when the pictures location does not exist as a directory.
    return QUrl::fromLocalFile(QFileInfo(pictures).isDir() ? pictures : QDir::homePath());
}

QStringList ScanScreen::libraryNameFilters()
{
    QStringList filters;
    // Each suffix becomes a glob: "heic" gives "*.heic".
    for (const QString &suffix : UprightImage::readableSuffixes())
        filters << QStringLiteral("*.") + suffix;
    return filters;
}

void ScanScreen::tapHint()
{
    if (m_viewModel && m_viewModel->status() == CameraStatus::unauthorized)
        emit permissionRequested();
}

void ScanScreen::tapLeftButton()
{
    // The rule the view shows is checked again here, so a call while the button is disabled does
    // nothing.
    if (!m_viewModel || !leftButtonEnabled())
        return;
    if (m_viewModel->hasPhoto()) {
        m_viewModel->clearPhoto();
        return;
    }
    m_viewModel->setFlashActive(!m_viewModel->isFlashActive());
}

void ScanScreen::tapShutter()
{
    if (!m_viewModel || !shutterEnabled())
        return;
    if (m_viewModel->hasPhoto())
        usePhoto();
    else
        m_viewModel->capturePhoto();
}

void ScanScreen::usePhoto()
{
    if (!m_viewModel)
        return;
    // The crop is cut against the view finder size the model holds. A null result hands nothing
    // over: it records an error with an empty message and leaves the photo on screen.
    const QImage cropped = m_viewModel->crop(m_croppingRect);
    if (cropped.isNull()) {
        Logger::record(Logger::makeError(QString()));
        return;
    }
    // The image is handed over before clearPhoto, so receivers have it before photoTakenChanged
    // sends the screen back to the camera.
    emit handedOver(ScanModel::make(cropped));
    m_viewModel->clearPhoto();
    logInserted(QStringLiteral("camera"));
    emit finished();
}

void ScanScreen::pickLibraryImage(const QUrl &url)
{
    if (m_viewModel)
        m_viewModel->loadImage(url);
}

void ScanScreen::useLibraryImage(const QImage &image)
{
    // Reached through imageLoaded, which fires only for a non-null image. The image is not cropped
    // and there is no photo to clear.
    emit handedOver(ScanModel::make(image));
    logInserted(QStringLiteral("gallery"));
    emit finished();
}
