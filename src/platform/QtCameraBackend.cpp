/*
 * Lists QtMultimedia video inputs, leaving out front-facing ones, and wraps a QMediaCaptureSession
 * behind the app's camera session interface. A session takes a camera in two steps: createInput
 * opens it as pending and addInput attaches it. removeInputs must be called before another camera
 * can be added. Captured stills come back as JPEG bytes through the photo handler, and capture
 * errors come through the same handler with empty data and the message.
 */
#include "platform/QtCameraBackend.h"

#include <QBuffer>
#include <QCamera>
#include <QCameraDevice>
#include <QFileInfo>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QVideoSink>

#include <unistd.h>

namespace {

bool isRear(const QCameraDevice &device)
{
    return device.position() != QCameraDevice::FrontFace;
}

CameraDevice describe(const QCameraDevice &device)
{
    CameraDevice described;
    described.id = device.id();
    described.description = device.description();
    return described;
}

// Looks the id up again each time, so a camera unplugged since discovery is reported rather than
// opened.
std::optional<QCameraDevice> deviceWithId(const QByteArray &id)
{
    for (const QCameraDevice &device : QMediaDevices::videoInputs()) {
        if (device.id() == id)
            return device;
    }
    return std::nullopt;
}

class QtCameraSession : public CameraSession
{
public:
    QtCameraSession(QVideoSink *frames, CameraBackend::PhotoHandler photos)
        : m_frames(frames)
        , m_photos(std::move(photos))
    {
    }

    // A new call replaces any camera still pending. An error from the new QCamera is returned and
    // nothing is kept.
    std::optional<QString> createInput(const CameraDevice &device) override
    {
        const std::optional<QCameraDevice> found = deviceWithId(device.id);
        if (!found)
            return QStringLiteral("The camera is no longer connected");
        m_pendingCamera = std::make_unique<QCamera>(*found);
        if (m_pendingCamera->error() != QCamera::NoError) {
            const QString error = m_pendingCamera->errorString();
            m_pendingCamera.reset();
            return error;
        }
        return std::nullopt;
    }

    bool addInput() override
    {
        // Refuses while a camera is attached: removeInputs must come first.
        if (!m_pendingCamera || m_camera)
            return false;
        m_camera = std::move(m_pendingCamera);
        m_session.setCamera(m_camera.get());
        return true;
    }

    void removeInputs() override
    {
        m_session.setCamera(nullptr);
        m_camera.reset();
    }

    bool addPhotoOutput() override
    {
        // Calling again replaces the earlier capture object, and its connections, made with it as
        // context, go with it.
        m_imageCapture = std::make_unique<QImageCapture>();
        m_imageCapture->setQuality(QImageCapture::VeryHighQuality);
        QObject::connect(m_imageCapture.get(), &QImageCapture::imageCaptured, m_imageCapture.get(),
                         [this](int, const QImage &preview) { deliver(preview); });
        QObject::connect(m_imageCapture.get(), &QImageCapture::errorOccurred, m_imageCapture.get(),
                         [this](int, QImageCapture::Error, const QString &error) {
                             m_photos({QByteArray(), error});
                         });
        m_session.setImageCapture(m_imageCapture.get());
        return true;
    }

    bool addVideoOutput() override
    {
        // The QPointer turns null once the sink is destroyed, so a sink that is gone gives false.
        if (!m_frames)
            return false;
        m_session.setVideoSink(m_frames);
        return true;
    }

    std::optional<QString> setZoomFactor(qreal factor) override
    {
        if (!m_camera)
            return QStringLiteral("No camera to zoom");
        m_camera->setZoomFactor(factor);
        return std::nullopt;
    }

    bool isRunning() const override { return m_camera && m_camera->isActive(); }
    void startRunning() override { if (m_camera) m_camera->start(); }
    void stopRunning() override { if (m_camera) m_camera->stop(); }

    void capturePhoto(bool flash) override
    {
        if (!m_imageCapture || !m_camera)
            return;
        // Set before every shot, so flash on one shot does not carry over to the next.
        m_camera->setFlashMode(flash ? QCamera::FlashOn : QCamera::FlashOff);
        m_imageCapture->capture();
    }

private:
    // The camera service decodes file data, as it does a phone's photo.
    void deliver(const QImage &image)
    {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        // Quality 95 on a 0–100 scale. If encoding fails, the handler is still called, with empty
        // data and no error message.
        if (!image.save(&buffer, "JPEG", 95))
            data.clear();
        m_photos({data, std::nullopt});
    }

    // Not owned: the QPointer only tracks the sink's lifetime.
    QPointer<QVideoSink> m_frames;
    CameraBackend::PhotoHandler m_photos;
    QMediaCaptureSession m_session;
    std::unique_ptr<QCamera> m_pendingCamera;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QImageCapture> m_imageCapture;
};

} // namespace

bool QtCameraBackend::isRearCameraAvailable()
{
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    return std::any_of(devices.begin(), devices.end(), isRear);
}

QList<CameraDevice> QtCameraBackend::discoverDevices()
{
    QList<CameraDevice> found;
    for (const QCameraDevice &device : QMediaDevices::videoInputs()) {
        if (isRear(device))
            found.append(describe(device));
    }
    return found;
}

std::optional<CameraDevice> QtCameraBackend::defaultDevice()
{
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    // A null device means no camera at all. A front-facing default also gives none rather than
    // some other camera.
    if (device.isNull() || !isRear(device))
        return std::nullopt;
    return describe(device);
}

std::optional<CameraDevice> QtCameraBackend::defaultUltraWideDevice()
{
    return std::nullopt;
}

CameraAuthorization QtCameraBackend::authorizationStatus()
{
    // Example: an id "/dev/video0" that exists but that this user cannot both read and write gives
    // denied. An id that is not an absolute path, or no default device, gives authorized.
    const std::optional<CameraDevice> device = defaultDevice();
    // Video devices that are files (/dev/video0) tell whether this user may open them.
    if (device && QFileInfo(QString::fromLocal8Bit(device->id)).isAbsolute()
        && QFileInfo::exists(QString::fromLocal8Bit(device->id))
        && ::access(device->id.constData(), R_OK | W_OK) != 0)
        return CameraAuthorization::denied;
    return CameraAuthorization::authorized;
}

void QtCameraBackend::requestAccess(std::function<void(bool granted)> answer)
{
    // Answers at once, on the calling thread, without showing a prompt.
    answer(authorizationStatus() == CameraAuthorization::authorized);
}

std::unique_ptr<CameraSession> QtCameraBackend::makeSession(QVideoSink *frames, PhotoHandler photos)
{
    return std::make_unique<QtCameraSession>(frames, std::move(photos));
}
