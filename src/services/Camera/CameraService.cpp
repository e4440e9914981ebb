/*
 * Runs a camera session split between the main thread and a serial session queue. The constructor
 * picks the device and settles access on the main thread, then queues configureSession. Start,
 * stop, capture and lens changes are queued too, so they run after configuration in the order they
 * were submitted. The status is an atomic written from both threads, and the last error is guarded
 * by a mutex. Photo results and lens-switch completions are posted back to the main thread as
 * queued calls.
 */
#include "services/Camera/CameraService.h"

#include "common/Logger.h"
#include "services/Camera/UprightImage.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QVideoSink>

namespace {

const QString appIdentifier = QStringLiteral("app.varlo.Varlo");

} // namespace

CameraService::CameraService(CameraBackend &backend, CameraStatus status, QObject *parent)
    : CameraServiceSupporting(parent)
    , m_backend(backend)
    , m_frames(new QVideoSink(this))
    , m_status(status)
    , m_sessionQueue(std::make_unique<SerialQueue>(sessionQueueLabel()))
{
    // With no rear camera, the status is set to failed directly, with no statusChanged signal, and
    // nothing is queued. A later start or stop then finds no session and does nothing.
    if (!m_backend.isRearCameraAvailable()) {
        m_status = CameraStatus::failed;
        return;
    }
    m_captureDevice = bestCaptureDevice();
    checkAuthorization();
    // Submitted after checkAuthorization, which may have suspended the queue: while the prompt is
    // open, configuration waits, and a refusal is already in place when it resumes.
    const std::optional<CameraDevice> device = m_captureDevice;
    m_sessionQueue->submit([this, device] { configureSession(device); });
}

CameraService::~CameraService()
{
    // The session's objects live on the queue's thread and go there.
    m_sessionQueue->submit([this] { m_session.reset(); });
    m_sessionQueue.reset();
}

QString CameraService::sessionQueueLabel()
{
    // Gives "app.varlo.Varlo.camera-avsession-queue".
    return appIdentifier + QStringLiteral(".camera-avsession-queue");
}

bool CameraService::hasUltraWideCamera() const
{
    return m_backend.defaultUltraWideDevice().has_value();
}

bool CameraService::hasFlash() const
{
    return m_captureDevice && m_captureDevice->hasFlash;
}

std::optional<CameraError> CameraService::lastError() const
{
    QMutexLocker lock(&m_errorMutex);
    return m_lastError;
}

std::optional<CameraDevice> CameraService::bestCaptureDevice()
{
    if (!m_backend.isRearCameraAvailable())
        return std::nullopt;
    for (const CameraDevice &device : m_backend.discoverDevices()) {
        // Takes the first discovered device that is connected, not suspended and able to autofocus
        // continuously. If none qualifies, the miss is logged and the backend's default device is
        // used instead.
        if (device.connected && !device.suspended && device.continuousAutoFocus)
            return device;
    }
    Logger::record(Logger::makeError(QStringLiteral("Scan Mode - No capture devices found.")));
    return m_backend.defaultDevice();
}

void CameraService::checkAuthorization()
{
    switch (m_backend.authorizationStatus()) {
    case CameraAuthorization::notDetermined: {
        // Configuration and any start wait for the answer.
        m_sessionQueue->suspend();
        QPointer<CameraService> self(this);
        m_backend.requestAccess([self](bool granted) {
            // Settled on the main thread, where the service may be deleted;
            // the refusal is in place before the waiting configuration runs.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [self, granted] {
                if (!self)
                    return;
                if (!granted) {
                    self->setStatus(CameraStatus::unauthorized);
                    self->sendError({CameraError::Kind::deniedAuthorization, {}});
                }
                // The queue is resumed whether or not access was granted, so the waiting
                // configuration runs; after a refusal it finds the status unauthorized and makes
                // no session.
                self->m_sessionQueue->resume();
            }, Qt::QueuedConnection);
        });
        return;
    }
    case CameraAuthorization::restricted:
        setStatus(CameraStatus::unauthorized);
        sendError({CameraError::Kind::restrictedAuthorization, {}});
        return;
    case CameraAuthorization::denied:
        setStatus(CameraStatus::unauthorized);
        sendError({CameraError::Kind::deniedAuthorization, {}});
        return;
    // Authorised access leaves the status as it was passed in, so configuration goes ahead only if
    // that status was unconfigured.
    case CameraAuthorization::authorized:
        return;
    case CameraAuthorization::unknown:
        setStatus(CameraStatus::unauthorized);
        sendError({CameraError::Kind::unknownAuthorization, {}});
        return;
    }
}

void CameraService::configureSession(const std::optional<CameraDevice> &device)
{
    // Any status other than unconfigured leaves m_session null, so every later queued call finds
    // no session and does nothing.
    if (m_status.load() != CameraStatus::unconfigured)
        return;
    // The session is made before the device is checked. Its photo callback posts with this object
    // as context, so Qt drops a photo that arrives after the service is destroyed.
    m_session = m_backend.makeSession(m_frames, [this](const CapturedPhoto &photo) {
        // The photo comes on a thread of the platform's choosing.
        QMetaObject::invokeMethod(this, [this, photo] { processPhoto(photo); }, Qt::QueuedConnection);
    });
    if (!device) {
        failWith({CameraError::Kind::cameraUnavailable, {}});
        return;
    }
    // An input error is logged in the session domain and stored with its text. The status is then
    // set directly, not through failWith, which would log a second record in the camera domain.
    if (const std::optional<QString> error = m_session->createInput(*device)) {
        Logger::record(cameraSessionError(*error));
        sendError({CameraError::Kind::createCaptureInput, *error});
        setStatus(CameraStatus::failed);
        return;
    }
    if (!m_session->addInput()) {
        failWith({CameraError::Kind::cannotAddInput, {}});
        return;
    }
    // Without a photo output the preview still works.
    m_session->addPhotoOutput();
    if (!m_session->addVideoOutput()) {
        failWith({CameraError::Kind::cannotAddOutput, {}});
        return;
    }
    setUpZoom(*device);
    // Set only after zoom, so a configured status means the session is ready for capture and lens
    // changes.
    setStatus(CameraStatus::configured);
}

void CameraService::changeDevice(const std::optional<CameraDevice> &device)
{
    // Does nothing unless the session is configured and a device was given. If input creation
    // fails, the session is left with no input, because the old inputs were already removed.
    if (m_status.load() != CameraStatus::configured || !device || !m_session)
        return;
    m_session->removeInputs();
    if (const std::optional<QString> error = m_session->createInput(*device))
        Logger::record(cameraSessionError(*error));
    else
        m_session->addInput();
    setUpZoom(*device);
}

void CameraService::setUpZoom(const CameraDevice &device)
{
    // A multi-lens device at 2x gives the standard lens's view, labelled 1x.
    if (device.kind != CameraDevice::Kind::virtualWithUltraWide)
        return;
    // A zoom failure is only logged and leaves the status unchanged.
    if (const std::optional<QString> error = m_session->setZoomFactor(2.0))
        Logger::record(cameraSessionError(*error));
}

void CameraService::toggleUltraWideCamera(std::function<void()> completion)
{
    // With no ultra-wide lens nothing is queued, and the completion is never called.
    const std::optional<CameraDevice> ultraWide = m_backend.defaultUltraWideDevice();
    if (!ultraWide)
        return;
    // The lens is chosen here, on the main thread, where the flag is written.
    const bool toStandard = m_isUltraWideCamera;
    // Switching back runs the best-device search again instead of reusing m_captureDevice.
    const std::optional<CameraDevice> standard = toStandard ? bestCaptureDevice() : std::nullopt;
    const std::optional<CameraDevice> next = toStandard ? standard : ultraWide;
    m_sessionQueue->submit([this, next, completion = std::move(completion)] {
        changeDevice(next);
        // The flag flips on the main thread only after the queued change has run, and the
        // completion sees the new value.
        QMetaObject::invokeMethod(this, [this, completion] {
            m_isUltraWideCamera = !m_isUltraWideCamera;
            if (completion)
                completion();
        }, Qt::QueuedConnection);
    });
}

void CameraService::capturePhoto()
{
    // The flash setting is read now, on the main thread, so a change made after this call does not
    // affect the queued capture.
    const bool flash = m_isFlashActive;
    // The session's objects belong to its queue.
    m_sessionQueue->submit([this, flash] {
        // A capture requested before configuration finishes waits its turn in the queue, and it is
        // dropped if configuration failed.
        if (m_session && m_status.load() == CameraStatus::configured)
            m_session->capturePhoto(flash);
    });
}

void CameraService::start()
{
    m_sessionQueue->submit([this] {
        // The running checks make repeated start or stop calls do nothing.
        if (m_session && !m_session->isRunning())
            m_session->startRunning();
    });
}

void CameraService::stop()
{
    m_sessionQueue->submit([this] {
        if (m_session && m_session->isRunning())
            m_session->stopRunning();
    });
}

void CameraService::processPhoto(const CapturedPhoto &photo)
{
    // A capture error is only logged, so no photoOutputUpdated signal is emitted for that capture.
    if (photo.error) {
        Logger::record(cameraSessionError(*photo.error));
        return;
    }
    const QImage upright = UprightImage::decode(photo.fileData);
    if (upright.isNull()) {
        Logger::record(Logger::makeError(QStringLiteral("Scan Mode - Photo taken couldn't be processed.")));
        return;
    }
    emit photoOutputUpdated(upright);
}

// Called from both threads. The signal is emitted on whichever thread made the change, so
// receivers living on another thread get it queued.
void CameraService::setStatus(CameraStatus status)
{
    m_status = status;
    emit statusChanged(status);
}

void CameraService::sendError(const CameraError &error)
{
    QMutexLocker lock(&m_errorMutex);
    m_lastError = error;
}

void CameraService::failWith(const CameraError &error)
{
    // Logs, stores and then sets the status, so by the time statusChanged reports failed,
    // lastError already holds the cause.
    Logger::record(error.toAppError());
    sendError(error);
    setStatus(CameraStatus::failed);
}
