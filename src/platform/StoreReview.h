#pragma once

// Asks the app store to show its rating sheet over the active window. The
// store may show nothing; the caller is never told.
class StoreReview
{
public:
    virtual ~StoreReview() = default;

    virtual void requestReviewInActiveScene() = 0;
};
