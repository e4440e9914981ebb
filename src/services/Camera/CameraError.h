#pragma once

#include "platform/AppError.h"

#include <QString>

// What went wrong with the camera; kept for the error subject and the crash
// reporter, never shown.
struct CameraError
{
    enum class Kind {
        createCaptureInput,
        cannotUpdateZoomFactor,
        cameraUnavailable,
        cannotAddInput,
        cannotAddOutput,
        deniedAuthorization,
        restrictedAuthorization,
        unknownAuthorization,
    };

    Kind kind;
    // The wrapped error's description, for createCaptureInput.
    QString underlying;

    QString description() const;
    AppError toAppError() const;

    friend bool operator==(const CameraError &, const CameraError &) = default;
};

// An error a capture call threw, as the crash reporter records it.
AppError cameraSessionError(const QString &description);
