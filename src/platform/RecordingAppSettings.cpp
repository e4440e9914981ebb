/*
 * Reports a fixed app-settings: URL and records any URL it is asked to open, as text, one JSON
 * line each.
 */
#include "platform/RecordingAppSettings.h"

#include <QJsonObject>

RecordingAppSettings::RecordingAppSettings(QString fileName)
    : m_file(std::move(fileName))
{
}

QUrl RecordingAppSettings::settingsUrl() const
{
    return QUrl(QStringLiteral("app-settings:"));
}

void RecordingAppSettings::open(const QUrl &url)
{
    m_file.append(QJsonObject{{QStringLiteral("url"), url.toString()}});
}
