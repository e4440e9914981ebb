#pragma once

#include "platform/CameraBackend.h"
#include "services/Camera/CameraError.h"
#include "services/Camera/CameraServiceSupporting.h"
#include "services/Camera/SerialQueue.h"

#include <QMutex>
#include <QPointer>

#include <atomic>
#include <memory>
#include <optional>

class QVideoSink;

// Owns the rear camera for one scan or camera screen: picks the best rear
// device, settles access, configures a photo session on its own serial
// session queue, and publishes frames, photos and its status. Errors go to
// its status, its error subject and the crash reporter; it shows nothing.
// Created, read and driven on the main thread.
class CameraService : public CameraServiceSupporting
{
    Q_OBJECT

public:
    // `backend` must outlive the service.
    CameraService(CameraBackend &backend, CameraStatus status, QObject *parent = nullptr);
    ~CameraService() override;

    static QString sessionQueueLabel();

    QVideoSink *frameOutput() const override { return m_frames; }
    CameraStatus status() const override { return m_status.load(); }
    bool hasUltraWideCamera() const override;
    bool isUltraWideCamera() const override { return m_isUltraWideCamera; }
    bool hasFlash() const override;
    bool isFlashActive() const override { return m_isFlashActive; }
    void setFlashActive(bool active) override { m_isFlashActive = active; }
    void toggleUltraWideCamera(std::function<void()> completion) override;
    void capturePhoto() override;
    void start() override;
    void stop() override;

    // The last configuration or authorisation error; nothing in the app reads it.
    std::optional<CameraError> lastError() const;
    std::optional<CameraDevice> captureDevice() const { return m_captureDevice; }

private:
    std::optional<CameraDevice> bestCaptureDevice();
    void checkAuthorization();
    void configureSession(const std::optional<CameraDevice> &device);
    void changeDevice(const std::optional<CameraDevice> &device);
    void setUpZoom(const CameraDevice &device);
    void processPhoto(const CapturedPhoto &photo);
    void setStatus(CameraStatus status);
    void sendError(const CameraError &error);
    void failWith(const CameraError &error);

    CameraBackend &m_backend;
    QVideoSink *m_frames;
    std::atomic<CameraStatus> m_status;
    bool m_isUltraWideCamera = false;
    bool m_isFlashActive = false;
    std::optional<CameraDevice> m_captureDevice;
    mutable QMutex m_errorMutex;
    std::optional<CameraError> m_lastError;
    // Made and used on the session queue only.
    std::unique_ptr<CameraSession> m_session;
    std::unique_ptr<SerialQueue> m_sessionQueue;
};
