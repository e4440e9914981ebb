#pragma once

#include "platform/CrashReporter.h"
#include "platform/JsonLinesFile.h"

// Appends every log line, error and custom value to a JSON-lines file.
class RecordingCrashReporter : public CrashReporter
{
public:
    explicit RecordingCrashReporter(QString fileName = QStringLiteral("crashlytics.jsonl"));

    const JsonLinesFile &file() const { return m_file; }

    void log(const QString &line) override;
    void recordError(const QString &domain, int code, const QVariantMap &userInfo) override;
    void setCustomValue(const QString &key, const std::optional<QString> &value) override;

private:
    const JsonLinesFile m_file;
};
