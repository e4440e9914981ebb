#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// The hosted crash reporter: a log of lines sent with later reports,
// non-fatal errors and custom values.
class CrashReporter
{
public:
    virtual ~CrashReporter() = default;

    virtual void log(const QString &line) = 0;
    virtual void recordError(const QString &domain, int code, const QVariantMap &userInfo) = 0;
    // An absent value clears the key.
    virtual void setCustomValue(const QString &key, const std::optional<QString> &value) = 0;

    // The process-wide reporter; callable from any thread.
    static CrashReporter &shared();
};
