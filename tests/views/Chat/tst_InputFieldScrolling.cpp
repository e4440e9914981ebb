/*
 * Checks the two results of InputFieldScrolling. The first is how tall the input field's viewport
 * grows for a given number of text lines. The second is which scroll offset keeps the cursor's
 * line in view. Both test functions are data-driven, and every height comes from textHeight, so
 * each row states its text in lines rather than points.
 */
#include "views/Chat/InputFieldScrolling.h"

#include <QTest>

namespace tst_InputFieldScrolling {

// Lines of 20 points between paddings of 6, as the input row lays them out.
class TestInputFieldScrolling : public QObject
{
    Q_OBJECT

    static constexpr qreal line = 20;
    static constexpr qreal padding = 6;

    // Gives the full text height for a number of lines: textHeight(1) = 6 + 20 + 6 = 32,
    // textHeight(3) = 72, textHeight(5) = 112.
    static qreal textHeight(int lines) { return padding + lines * line + padding; }

private slots:
    void showsUpToFiveLines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<qreal>("shown");
        QTest::newRow("one") << 1 << textHeight(1);
        QTest::newRow("five") << 5 << textHeight(5);
        // From six lines on, the viewport stops growing. Six, seven or forty lines all expect the
        // five-line height of 112.
        QTest::newRow("six") << 6 << textHeight(5);
        QTest::newRow("seven") << 7 << textHeight(5);
        QTest::newRow("forty") << 40 << textHeight(5);
    }
    void showsUpToFiveLines()
    {
        QFETCH(int, lines);
        QFETCH(qreal, shown);
        InputFieldScrolling scrolling;
        // The same padding is passed as top and bottom, so the expected value is simply textHeight
        // of the capped line count.
        QCOMPARE(scrolling.viewportHeight(textHeight(lines), lines, padding, padding), shown);
    }

    void keepsTheCursorLineInView_data()
    {
        QTest::addColumn<qreal>("contentY");
        QTest::addColumn<qreal>("viewport");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("cursorLine");
        QTest::addColumn<qreal>("expected");
        QTest::addColumn<qreal>("cursorHeight");
        // A field made before its height was set must not stay scrolled once it has one.
        QTest::newRow("first line, height not yet set") << 0.0 << 0.0 << 1 << 0 << 0.0 << line;
        // One line fills its viewport exactly (32 of 32), so there is nothing to scroll, and an
        // offset of 12 must come back as 0.
        QTest::newRow("first line, scrolled too far before") << 12.0 << textHeight(1) << 1 << 0 << 0.0 << line;
        QTest::newRow("three lines fit") << 0.0 << textHeight(3) << 3 << 2 << 0.0 << line;
        // The seventh line's cursor spans 126 to 146, and with the bottom padding it needs 152.
        // The 112-point view therefore scrolls to 152 - 112 = 40, which is two whole lines.
        QTest::newRow("seventh line typed") << 0.0 << textHeight(5) << 7 << 6 << 2 * line << line;
        QTest::newRow("cursor moved to the top") << 2 * line << textHeight(5) << 7 << 0 << 0.0 << line;
        // The fourth line spans 66 to 86, which is already inside the shown range of 20 to 132, so
        // the offset of 20 is kept.
        QTest::newRow("cursor inside the view stays put") << line << textHeight(5) << 7 << 3 << line << line;
        QTest::newRow("text emptied after a send") << 2 * line << textHeight(1) << 1 << 0 << 0.0 << line;
        // A cursor shorter than its line still scrolls by whole lines.
        QTest::newRow("seventh line, short cursor") << 0.0 << textHeight(5) << 7 << 6 << 2 * line << 17.0;
        // The second line's cursor top of 26, less the top padding of 6, gives 20, one line. For
        // the short seventh-line row above, 143 + 6 - 112 = 37, yet 40 is expected.
        QTest::newRow("back to the second line, short cursor") << 2 * line << textHeight(5) << 7 << 1 << line << 17.0;
    }
    void keepsTheCursorLineInView()
    {
        QFETCH(qreal, contentY);
        QFETCH(qreal, viewport);
        QFETCH(int, lines);
        QFETCH(int, cursorLine);
        QFETCH(qreal, expected);
        QFETCH(qreal, cursorHeight);
        InputFieldScrolling scrolling;
        const qreal cursorTop = padding + cursorLine * line;
        QCOMPARE(scrolling.contentYShowingCursor(contentY, viewport, textHeight(lines), lines, cursorTop,
                                                 cursorTop + cursorHeight, padding, padding),
                 expected);
    }
};

QTEST_MAIN(TestInputFieldScrolling)

} // namespace tst_InputFieldScrolling

#include "tst_InputFieldScrolling.moc"
