#include "views/Common/HapticFeedback.h"

#include "platform/RecordingImpactFeedbackGenerator.h"
#include "platform/RecordingSelectionFeedbackGenerator.h"

HapticFeedback::HapticFeedback(QObject *parent)
    : QObject(parent)
{
}

SelectionFeedbackGenerator &HapticFeedback::selection()
{
    static RecordingSelectionFeedbackGenerator generator;
    return generator;
}

ImpactFeedbackGenerator &HapticFeedback::impact()
{
    static RecordingImpactFeedbackGenerator generator(QStringLiteral("light"));
    return generator;
}
