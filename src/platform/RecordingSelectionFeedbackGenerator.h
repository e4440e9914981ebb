#pragma once

#include "platform/JsonLinesFile.h"
#include "platform/SelectionFeedbackGenerator.h"

// A desktop has no vibration motor: each selection change is appended to a
// JSON-lines file as {"type": "selection"}.
class RecordingSelectionFeedbackGenerator : public SelectionFeedbackGenerator
{
public:
    explicit RecordingSelectionFeedbackGenerator(QString fileName = QStringLiteral("haptics.jsonl"));

    const JsonLinesFile &file() const { return m_file; }

    void selectionChanged() override;

private:
    const JsonLinesFile m_file;
};
