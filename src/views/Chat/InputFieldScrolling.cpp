#include "views/Chat/InputFieldScrolling.h"

#include <algorithm>
#include <cmath>

InputFieldScrolling::InputFieldScrolling(QObject *parent)
    : QObject(parent)
{
}

qreal InputFieldScrolling::viewportHeight(qreal contentHeight, int lineCount, qreal topPadding,
                                          qreal bottomPadding) const
{
    if (lineCount <= maxVisibleLines)
        return contentHeight;
    const qreal padding = topPadding + bottomPadding;
    const qreal lineHeight = (contentHeight - padding) / lineCount;
    return padding + maxVisibleLines * lineHeight;
}

qreal InputFieldScrolling::contentYShowingCursor(qreal contentY, qreal viewportHeight, qreal contentHeight,
                                                 int lineCount, qreal cursorTop, qreal cursorBottom,
                                                 qreal topPadding, qreal bottomPadding) const
{
    // A viewport not laid out yet shows nothing, so it cannot ask for a scroll.
    if (viewportHeight <= 0)
        return 0;
    const qreal showsBottom = cursorBottom + bottomPadding - viewportHeight;
    const qreal showsTop = cursorTop - topPadding;
    qreal followed = std::min(std::max(contentY, showsBottom), showsTop);
    // The cursor may be shorter than its line: a scroll stops on a line's top
    // (lines start a multiple of the line height below the top padding).
    const qreal lineHeight = lineCount > 0 ? (contentHeight - topPadding - bottomPadding) / lineCount : 0;
    constexpr qreal slack = 0.01;
    if (lineHeight > 0 && followed > contentY)
        followed = std::ceil((followed - slack) / lineHeight) * lineHeight;
    else if (lineHeight > 0 && followed < contentY)
        followed = std::floor((followed + slack) / lineHeight) * lineHeight;
    return std::clamp(followed, qreal(0), std::max(qreal(0), contentHeight - viewportHeight));
}
