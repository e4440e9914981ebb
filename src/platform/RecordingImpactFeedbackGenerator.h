#pragma once

#include "platform/ImpactFeedbackGenerator.h"
#include "platform/JsonLinesFile.h"

// A desktop has no vibration motor: each impact is appended to a JSON-lines
// file as {"type": "impact", "style": <the style it was made with>}.
class RecordingImpactFeedbackGenerator : public ImpactFeedbackGenerator
{
public:
    explicit RecordingImpactFeedbackGenerator(QString style,
                                              QString fileName = QStringLiteral("haptics.jsonl"));

    const JsonLinesFile &file() const { return m_file; }

    void impactOccurred() override;

private:
    const QString m_style;
    const JsonLinesFile m_file;
};
