/*
 * Records each alert sound request as one JSON line holding its number.
 */
#include "platform/RecordingAlertSound.h"

#include <QJsonObject>

RecordingAlertSound::RecordingAlertSound(QString fileName)
    : m_file(std::move(fileName))
{
}

void RecordingAlertSound::playAlertSound(int soundId)
{
    m_file.append(QJsonObject{{QStringLiteral("soundId"), soundId}});
}
