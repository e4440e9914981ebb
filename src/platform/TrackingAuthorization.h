#pragma once

// Asks the user whether the app may track them across other makers' apps.
// The answer is not used by the app, so none is handed back.
class TrackingAuthorization
{
public:
    virtual ~TrackingAuthorization() = default;

    virtual void requestTrackingAuthorization() = 0;
};
