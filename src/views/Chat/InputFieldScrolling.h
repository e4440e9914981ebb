#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// How the input row's text field grows and scrolls: it shows every line up
// to five, then keeps five lines in view and scrolls so the cursor's line
// stays visible with the field's padding around it.
class InputFieldScrolling : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int maxVisibleLines = 5;

    explicit InputFieldScrolling(QObject *parent = nullptr);

    // The height the field shows of a text `contentHeight` tall (padding
    // included) laid out in `lineCount` lines of one height.
    Q_INVOKABLE qreal viewportHeight(qreal contentHeight, int lineCount, qreal topPadding,
                                     qreal bottomPadding) const;

    // The scroll position nearest `contentY` that shows the cursor's line
    // with the padding, within the text's bounds. A scroll it makes stops on
    // a line's top, so the top padding shows nothing of the line above.
    // Gives the same answer whichever of the sizes changed last.
    Q_INVOKABLE qreal contentYShowingCursor(qreal contentY, qreal viewportHeight, qreal contentHeight,
                                            int lineCount, qreal cursorTop, qreal cursorBottom,
                                            qreal topPadding, qreal bottomPadding) const;
};
