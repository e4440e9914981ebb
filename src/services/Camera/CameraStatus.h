#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Where a camera service stands; no status ever returns to `unconfigured`.
namespace CameraStatusNamespace {
Q_NAMESPACE
QML_NAMED_ELEMENT(CameraStatus)

enum class CameraStatus {
    unconfigured, // created, session not configured yet
    configured,   // frames and photos flow
    unauthorized, // access refused, restricted or of an unknown status
    failed,       // no usable rear camera, or the configuration failed
};
Q_ENUM_NS(CameraStatus)

} // namespace CameraStatusNamespace

using CameraStatus = CameraStatusNamespace::CameraStatus;
