/*
 * Stands in for haptic impact feedback: each impact appends one JSON line to the file given at
 * construction, with the style fixed when the generator was made.
 */
#include "platform/RecordingImpactFeedbackGenerator.h"

#include <QJsonObject>

RecordingImpactFeedbackGenerator::RecordingImpactFeedbackGenerator(QString style, QString fileName)
    : m_style(std::move(style))
    , m_file(std::move(fileName))
{
}

void RecordingImpactFeedbackGenerator::impactOccurred()
{
    m_file.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("impact")},
                              {QStringLiteral("style"), m_style}});
}
