#pragma once

#include "platform/AppSettings.h"
#include "platform/JsonLinesFile.h"

// A desktop has no per-app settings page: each request to open one is
// appended to a JSON-lines file as {"url": ...}.
class RecordingAppSettings : public AppSettings
{
public:
    explicit RecordingAppSettings(QString fileName = QStringLiteral("app-settings.jsonl"));

    const JsonLinesFile &file() const { return m_file; }

    QUrl settingsUrl() const override;
    void open(const QUrl &url) override;

private:
    const JsonLinesFile m_file;
};
