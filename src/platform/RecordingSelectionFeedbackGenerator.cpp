/*
 * Records each selection-change feedback as a single {"type": "selection"} line, appended to the
 * JSON-lines file named at construction.
 */
#include "platform/RecordingSelectionFeedbackGenerator.h"

#include <QJsonObject>

RecordingSelectionFeedbackGenerator::RecordingSelectionFeedbackGenerator(QString fileName)
    : m_file(std::move(fileName))
{
}

void RecordingSelectionFeedbackGenerator::selectionChanged()
{
    m_file.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("selection")}});
}
