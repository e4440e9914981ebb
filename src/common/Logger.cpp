/*
 * logEvent and setUserProperty pass the same name and parameters to two analytics services and to
 * the crash reporter. record adds the caller's file and line, taken from std::source_location, to
 * the error's user info before handing it to the crash reporter. record does nothing when the
 * preview environment variable is "1".
 */
#include "common/Logger.h"

#include "common/AmplitudeService.h"
#include "platform/CrashReporter.h"
#include "platform/FirebaseAnalytics.h"
#include "utils/LastPathComponent.h"

#include <QStringList>

namespace {

QString quoted(QString text)
{
    // Backslashes are escaped first, so the backslashes added before quotes are not doubled again.
    // a"b becomes "a\"b".
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// "Event: name", then the parameters as a bracketed list when there are any.
QString eventLogLine(const QString &name, const std::optional<QMap<QString, QString>> &parameters)
{
    QString line = QStringLiteral("Event: ") + name;
    if (!parameters || parameters->isEmpty())
        return line;
    QStringList entries;
    for (auto it = parameters->cbegin(); it != parameters->cend(); ++it)
        entries.append(quoted(it.key()) + QStringLiteral(": ") + quoted(it.value()));
    // Example: event Open with {Tab: Home} gives "Event: Open\n[\"Tab\": \"Home\"]\n". Entries
    // follow QMap's sorted key order.
    return line + QStringLiteral("\n[") + entries.join(QStringLiteral(", ")) + QStringLiteral("]\n");
}

bool runningInPreviews()
{
    return qgetenv("XCODE_RUNNING_FOR_PREVIEWS") == "1";
}

} // namespace

void Logger::logEvent(const QString &name, const std::optional<QMap<QString, QString>> &parameters)
{
    AmplitudeService::shared().amplitude().track(name, parameters);
    FirebaseAnalytics::shared().logEvent(name, parameters);
    CrashReporter::shared().log(eventLogLine(name, parameters));
}

void Logger::setUserProperty(const QString &name, const std::optional<QString> &value)
{
    AmplitudeClient &amplitude = AmplitudeService::shared().amplitude();
    // This service is only told about a value that is present. The absent case reaches only the
    // other two.
    if (value)
        amplitude.identifySet(name, *value);
    FirebaseAnalytics::shared().setUserProperty(name, value);
    CrashReporter::shared().setCustomValue(name, value);
}

AppError Logger::makeError(const QString &message, const QVariantMap &userInfo)
{
    // The message is inserted after the caller's user info, so it replaces any "Message" key the
    // caller passed.
    AppError error{QStringLiteral("Non-fatal"), 0, userInfo};
    if (!message.isEmpty())
        error.userInfo.insert(QStringLiteral("Message"), message);
    return error;
}

void Logger::record(const AppError &error, std::source_location where)
{
    if (runningInPreviews())
        return;
    QVariantMap userInfo = error.userInfo;
    // "File" holds the calling source path reduced by lastPathComponent. "Line" holds its line
    // number as an unsigned value.
    userInfo.insert(QStringLiteral("File"),
                    lastPathComponent(QString::fromUtf8(where.file_name())));
    userInfo.insert(QStringLiteral("Line"), uint(where.line()));
    CrashReporter::shared().recordError(error.domain, error.code, userInfo);
}
