#pragma once

#include "platform/FirebaseApp.h"
#include "platform/JsonLinesFile.h"

// Appends each set-up step to a JSON-lines file: {"type": "loggerLevel",
// "level": n} and {"type": "configure", "projectId": ..., "region": ...}
// with the configuration it read.
class RecordingFirebaseApp : public FirebaseApp
{
public:
    explicit RecordingFirebaseApp(QString fileName = QStringLiteral("firebase-app.jsonl"));

    const JsonLinesFile &file() const { return m_file; }

    void setLoggerLevel(int level) override;
    void configure() override;

private:
    const JsonLinesFile m_file;
};
