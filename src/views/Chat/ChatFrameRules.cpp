/*
 * Pure functions for the chat screen's choices, each computed from the plain values passed in,
 * with no state kept between calls.
 */
#include "views/Chat/ChatFrameRules.h"

#include "utils/StringExtensions.h"

namespace ChatFrameRules {

BarButton barButton(bool isInTabBar, qsizetype rowCount)
{
    if (!isInTabBar)
        return BarButton::close;
    // For example, one row in the tab bar gives none and two rows give newChat; outside the tab
    // bar it is always close.
    return rowCount >= 2 ? BarButton::newChat : BarButton::none;
}

bool canSend(const QString &inputText, bool isWaitingAnswer)
{
    return !isWaitingAnswer && !isBlank(inputText);
}

bool isSendDisabled(const QString &inputText, bool isWaitingAnswer)
{
    return inputText.isEmpty() || isWaitingAnswer;
}

bool closeNeedsConfirmation(const QString &inputText)
{
    return !inputText.isEmpty();
}

double bottomPadding(double bottomSafeAreaInset, double currentSafeAreaInset)
{
    const double padding = bottomSafeAreaInset - currentSafeAreaInset + 72;
    // For example, insets 34 and 34 give 72, while 34 and 300 give -194, which is clamped to 0.
    return padding > 0 ? padding : 0;
}

bool takesInitialFocus(bool isWaitingAnswer, bool isInTabBar)
{
    return !isWaitingAnswer && !isInTabBar;
}

} // namespace ChatFrameRules
