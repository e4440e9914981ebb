#pragma once

#include "platform/AlertSound.h"
#include "platform/JsonLinesFile.h"

// A desktop has no system alert sounds by number: each call is appended to a
// JSON-lines file as {"soundId": <id>}.
class RecordingAlertSound : public AlertSound
{
public:
    explicit RecordingAlertSound(QString fileName = QStringLiteral("alert_sounds.jsonl"));

    const JsonLinesFile &file() const { return m_file; }

    void playAlertSound(int soundId) override;

private:
    const JsonLinesFile m_file;
};
