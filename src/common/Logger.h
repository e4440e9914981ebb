#pragma once

#include "platform/AppError.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <source_location>

// The app's one road to its hosted services: usage events and user
// properties go to both analytics services and the crash reporter; non-fatal
// errors go to the crash reporter. Callable from any thread; never fails.
class Logger
{
public:
    Logger() = delete;

    static void logEvent(const QString &name,
                         const std::optional<QMap<QString, QString>> &parameters = std::nullopt);
    static void setUserProperty(const QString &name, const std::optional<QString> &value);
    // Domain "Non-fatal", code 0; "Message" holds the message unless it is empty.
    static AppError makeError(const QString &message, const QVariantMap &userInfo = {});
    // Adds the calling file's name and line to the error's user info.
    static void record(const AppError &error,
                       std::source_location where = std::source_location::current());
};
