/*
 * Gives camera failures their text and their app-error form. description() gives each kind a fixed
 * message, and createCaptureInput appends the wrapped error's text. toAppError() puts that text
 * under the camera error domain, with the kind's position in the enum as the code.
 */
#include "services/Camera/CameraError.h"

QString CameraError::description() const
{
    switch (kind) {
    case Kind::createCaptureInput:
        return QStringLiteral("Creating capture input for camera: ") + underlying;
    case Kind::cannotUpdateZoomFactor:
        return QStringLiteral("Cannot update zoom factor");
    case Kind::cameraUnavailable:
        return QStringLiteral("Camera unavailable");
    case Kind::cannotAddInput:
        return QStringLiteral("Cannot add capture input to session");
    case Kind::cannotAddOutput:
        return QStringLiteral("Cannot add video output to session");
    case Kind::deniedAuthorization:
        return QStringLiteral("Camera access denied");
    case Kind::restrictedAuthorization:
        return QStringLiteral("Attempting to access a restricted capture device");
    case Kind::unknownAuthorization:
        return QStringLiteral("Unknown authorization status for capture device");
    }
    // Reached only for a value outside the listed kinds, which gets an empty description.
    return {};
}

AppError CameraError::toAppError() const
{
    return {QStringLiteral("Varlo.CameraError"), static_cast<int>(kind),
            {{QStringLiteral("NSLocalizedDescription"), description()}}};
}

AppError cameraSessionError(const QString &description)
{
    // Every session error shares code 0, so only the description tells them apart.
    return {QStringLiteral("Varlo.CameraSession"), 0,
            {{QStringLiteral("NSLocalizedDescription"), description}}};
}
