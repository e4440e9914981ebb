#pragma once

#include "views/RatingPrompt/RatingPromptSupporting.h"

// Never asks for the rating prompt and counts nothing, for screens drawn
// without the stored record.
class RatingPromptServiceMock final : public RatingPromptSupporting
{
    Q_OBJECT
public:
    using RatingPromptSupporting::RatingPromptSupporting;

    bool shouldPresentPrompt() override { return false; }
    void registerPositiveUsage() override {}
};
