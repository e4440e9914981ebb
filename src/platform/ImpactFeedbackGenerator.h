#pragma once

// Tap feedback for a physical impact, at the strength it was made with.
class ImpactFeedbackGenerator
{
public:
    virtual ~ImpactFeedbackGenerator() = default;

    virtual void impactOccurred() = 0;
};
