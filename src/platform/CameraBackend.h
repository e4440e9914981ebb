#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QVideoSink;

// What a capture device is, as far as choosing and labelling a lens goes.
struct CameraDevice
{
    enum class Kind {
        wide,
        ultraWide,
        telephoto,
        // A device over several lenses, one of them the ultra-wide.
        virtualWithUltraWide,
    };

    QByteArray id;
    QString description;
    Kind kind = Kind::wide;
    bool connected = true;
    bool suspended = false;
    bool continuousAutoFocus = true;
    bool hasFlash = false;

    friend bool operator==(const CameraDevice &, const CameraDevice &) = default;
};

enum class CameraAuthorization { notDetermined, restricted, denied, authorized, unknown };

// A photo as the capture session hands it over: the encoded file data, or why
// there is none.
struct CapturedPhoto
{
    QByteArray fileData;
    std::optional<QString> error;
};

// One capture session: inputs, outputs, running state and photos. Every call
// but the constructor's callbacks is made on the camera service's session
// queue; the photo callback may come on any thread.
class CameraSession
{
public:
    virtual ~CameraSession() = default;

    // Makes an input for the device; the error's description when it cannot.
    virtual std::optional<QString> createInput(const CameraDevice &device) = 0;
    // Adds the input made last; false when the session refuses it.
    virtual bool addInput() = 0;
    virtual void removeInputs() = 0;
    virtual bool addPhotoOutput() = 0;
    // Preview frames go to the sink the session was made with.
    virtual bool addVideoOutput() = 0;
    // The lock's error when the zoom cannot be set.
    virtual std::optional<QString> setZoomFactor(qreal factor) = 0;
    virtual bool isRunning() const = 0;
    virtual void startRunning() = 0;
    virtual void stopRunning() = 0;
    virtual void capturePhoto(bool flash) = 0;
};

// The platform's cameras: which devices exist, whether the app may use them,
// and sessions over them. Discovery and authorisation are asked on the main
// thread.
class CameraBackend
{
public:
    using PhotoHandler = std::function<void(const CapturedPhoto &photo)>;

    virtual ~CameraBackend() = default;

    // Whether there is a camera source with a rear camera at all.
    virtual bool isRearCameraAvailable() = 0;
    // Rear devices in order of preference: multi-lens, wide, telephoto, ultra-wide.
    virtual QList<CameraDevice> discoverDevices() = 0;
    virtual std::optional<CameraDevice> defaultDevice() = 0;
    virtual std::optional<CameraDevice> defaultUltraWideDevice() = 0;
    virtual CameraAuthorization authorizationStatus() = 0;
    // `answer(granted)` may be called on any thread.
    virtual void requestAccess(std::function<void(bool granted)> answer) = 0;
    // A session sending frames into `frames` and photos to `photos`.
    virtual std::unique_ptr<CameraSession> makeSession(QVideoSink *frames, PhotoHandler photos) = 0;
};
