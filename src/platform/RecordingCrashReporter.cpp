/*
 * Supplies the process-wide crash reporter as a recording one, writing log lines, errors and
 * custom values as JSON lines told apart by a "type" field.
 */
#include "platform/RecordingCrashReporter.h"

#include <QJsonObject>
#include <QJsonValue>

CrashReporter &CrashReporter::shared()
{
    // Built on first call under C++'s thread-safe static initialisation, with the default file
    // name.
    static RecordingCrashReporter reporter;
    return reporter;
}

RecordingCrashReporter::RecordingCrashReporter(QString fileName)
    : m_file(std::move(fileName))
{
}

void RecordingCrashReporter::log(const QString &line)
{
    m_file.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("log")},
                              {QStringLiteral("message"), line}});
}

void RecordingCrashReporter::recordError(const QString &domain, int code,
                                         const QVariantMap &userInfo)
{
    m_file.append(QJsonObject{
        {QStringLiteral("type"), QStringLiteral("error")},
        {QStringLiteral("domain"), domain},
        {QStringLiteral("code"), code},
        {QStringLiteral("userInfo"), QJsonObject::fromVariantMap(userInfo)},
    });
}

// A missing value is written as JSON null, which keeps a cleared key apart from one set to an
// empty string.
void RecordingCrashReporter::setCustomValue(const QString &key, const std::optional<QString> &value)
{
    m_file.append(QJsonObject{
        {QStringLiteral("type"), QStringLiteral("customValue")},
        {QStringLiteral("key"), key},
        {QStringLiteral("value"), value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null)},
    });
}
