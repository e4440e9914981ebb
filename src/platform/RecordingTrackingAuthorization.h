#pragma once

#include "platform/JsonLinesFile.h"
#include "platform/TrackingAuthorization.h"

// A desktop has no tracking prompt: each request is appended to a JSON-lines
// file as {"type": "requestTrackingAuthorization"}.
class RecordingTrackingAuthorization : public TrackingAuthorization
{
public:
    explicit RecordingTrackingAuthorization(QString fileName = QStringLiteral("tracking_authorization.jsonl"));

    const JsonLinesFile &file() const { return m_file; }

    void requestTrackingAuthorization() override;

private:
    const JsonLinesFile m_file;
};
