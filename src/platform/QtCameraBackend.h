#pragma once

#include "platform/CameraBackend.h"

// The machine's cameras through QtMultimedia. A camera whose position is
// unspecified (as webcams report themselves) counts as a rear camera; a
// front-facing one does not. Qt knows no lens kinds, so every device is a
// standard lens and there is no ultra-wide one. Qt has no permission API
// either: access counts as denied when the system refuses to open the device
// for this user, authorised otherwise.
class QtCameraBackend : public CameraBackend
{
public:
    bool isRearCameraAvailable() override;
    QList<CameraDevice> discoverDevices() override;
    std::optional<CameraDevice> defaultDevice() override;
    std::optional<CameraDevice> defaultUltraWideDevice() override;
    CameraAuthorization authorizationStatus() override;
    void requestAccess(std::function<void(bool granted)> answer) override;
    std::unique_ptr<CameraSession> makeSession(QVideoSink *frames, PhotoHandler photos) override;
};
