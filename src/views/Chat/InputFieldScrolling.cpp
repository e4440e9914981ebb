#include "views/Chat/InputFieldScrolling.h"

#include <algorithm>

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
                                                 qreal cursorTop, qreal cursorBottom, qreal topPadding,
                                                 qreal bottomPadding) const
{
    // A viewport not laid out yet shows nothing, so it cannot ask for a scroll.
    if (viewportHeight <= 0)
        return 0;
    const qreal showsBottom = cursorBottom + bottomPadding - viewportHeight;
    const qreal showsTop = cursorTop - topPadding;
    const qreal followed = std::min(std::max(contentY, showsBottom), showsTop);
    return std::clamp(followed, qreal(0), std::max(qreal(0), contentHeight - viewportHeight));
}
