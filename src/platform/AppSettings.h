#pragma once

#include <QUrl>

// The system's settings page for this app.
class AppSettings
{
public:
    virtual ~AppSettings() = default;

    // The address of the app's own settings page; empty when there is none.
    virtual QUrl settingsUrl() const = 0;
    virtual void open(const QUrl &url) = 0;
};
