#pragma once

#include <QMap>
#include <QString>

#include <optional>

// The hosted app-analytics service: named events with text parameters and
// user properties.
class FirebaseAnalytics
{
public:
    virtual ~FirebaseAnalytics() = default;

    virtual void logEvent(const QString &name,
                          const std::optional<QMap<QString, QString>> &parameters) = 0;
    // An absent value clears the property.
    virtual void setUserProperty(const QString &name, const std::optional<QString> &value) = 0;

    // The process-wide service; callable from any thread.
    static FirebaseAnalytics &shared();
};
