#pragma once

#include "services/Camera/CameraStatus.h"

#include <QImage>
#include <QObject>

#include <functional>

class QVideoSink;

// The camera as the scan screens use it. Signals may be emitted on any
// thread; receivers connect with a context object on the main thread.
class CameraServiceSupporting : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The live preview: the latest frame, unconverted.
    virtual QVideoSink *frameOutput() const = 0;
    virtual CameraStatus status() const = 0;
    virtual bool hasUltraWideCamera() const = 0;
    virtual bool isUltraWideCamera() const = 0;
    virtual bool hasFlash() const = 0;
    virtual bool isFlashActive() const = 0;
    virtual void setFlashActive(bool active) = 0;
    // Switches lens; `completion` runs on the main thread after the switch,
    // and never when there is no ultra-wide lens.
    virtual void toggleUltraWideCamera(std::function<void()> completion) = 0;
    virtual void capturePhoto() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;

signals:
    // Each processed photo, its pixels upright.
    void photoOutputUpdated(const QImage &photo);
    void statusChanged(CameraStatus status);
};
