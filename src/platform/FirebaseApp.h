#pragma once

// The hosted cloud platform's app set-up: how much it logs, and reading its
// configuration so that its services can be used.
class FirebaseApp
{
public:
    // The platform's logger level that logs errors only.
    static constexpr int errorLoggerLevel = 3;

    virtual ~FirebaseApp() = default;

    virtual void setLoggerLevel(int level) = 0;
    // Reads the configuration shipped with the app.
    virtual void configure() = 0;

    // The process-wide platform; main thread only.
    static FirebaseApp &shared();
};
