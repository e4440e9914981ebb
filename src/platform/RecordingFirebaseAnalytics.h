/*
 * Declares the recording analytics service, whose only state is the file its records go to.
 */
#pragma once

#include "platform/FirebaseAnalytics.h"
#include "platform/JsonLinesFile.h"

// Appends every event and user property to a JSON-lines file.
class RecordingFirebaseAnalytics : public FirebaseAnalytics
{
public:
    explicit RecordingFirebaseAnalytics(
        QString fileName = QStringLiteral("firebase-analytics.jsonl"));

    // Exposes the file so what was recorded can be read back or cleared.
    const JsonLinesFile &file() const { return m_file; }

    void logEvent(const QString &name,
                  const std::optional<QMap<QString, QString>> &parameters) override;
    void setUserProperty(const QString &name, const std::optional<QString> &value) override;

private:
    const JsonLinesFile m_file;
};
