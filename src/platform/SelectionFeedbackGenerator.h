#pragma once

// Tap feedback for a change of selection.
class SelectionFeedbackGenerator
{
public:
    virtual ~SelectionFeedbackGenerator() = default;

    virtual void selectionChanged() = 0;
};
