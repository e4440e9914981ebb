/*
 * Answers each tracking request by appending one {"type": "requestTrackingAuthorization"} line to
 * the JSON-lines file named at construction, with no prompt shown.
 */
#include "platform/RecordingTrackingAuthorization.h"

#include <QJsonObject>

RecordingTrackingAuthorization::RecordingTrackingAuthorization(QString fileName)
    : m_file(std::move(fileName))
{
}

void RecordingTrackingAuthorization::requestTrackingAuthorization()
{
    m_file.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("requestTrackingAuthorization")}});
}
