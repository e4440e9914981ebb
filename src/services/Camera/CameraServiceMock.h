#pragma once

#include "services/Camera/CameraServiceSupporting.h"

// A camera that failed: no frames, no photos, no lenses or flash to switch,
// for screens drawn without a camera. It keeps the flash setting.
class CameraServiceMock final : public CameraServiceSupporting
{
    Q_OBJECT

public:
    explicit CameraServiceMock(QObject *parent = nullptr);

    QVideoSink *frameOutput() const override { return m_frames; }
    CameraStatus status() const override { return CameraStatus::failed; }
    bool hasUltraWideCamera() const override { return false; }
    bool isUltraWideCamera() const override { return false; }
    bool hasFlash() const override { return false; }
    bool isFlashActive() const override { return m_isFlashActive; }
    void setFlashActive(bool active) override { m_isFlashActive = active; }
    void toggleUltraWideCamera(std::function<void()>) override {}
    void capturePhoto() override {}
    void start() override {}
    void stop() override {}

private:
    // Never given a frame.
    QVideoSink *m_frames;
    bool m_isFlashActive = false;
};
