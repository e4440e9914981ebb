/*
 * Table tests for the chat frame's rule functions. They cover whether typed text may be sent,
 * whether the send button is disabled, whether closing needs confirmation, which bar button shows,
 * the bottom padding left above the keyboard, and whether the input takes focus at start. The
 * functions need no application object, so the test runs without one.
 */
#include "views/Chat/ChatFrameRules.h"

#include <QTest>

// Lets BarButton values sit in a test data column.
Q_DECLARE_METATYPE(ChatFrameRules::BarButton)

namespace tst_ChatFrameRules {

using ChatFrameRules::BarButton;

class TestChatFrameRules : public QObject
{
    Q_OBJECT

private slots:
    void sendsOnlyTextThatIsNotBlankWhileNotWaiting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<bool>("sends");
        QTest::addColumn<bool>("buttonDisabled");
        // Sending and disabling differ. Spaces or tabs alone are not sent, yet the button stays
        // enabled. Only empty text or waiting for an answer disables it. Line breaks alone count
        // as sendable text.
        QTest::newRow("empty") << "" << false << false << true;
        QTest::newRow("one space") << " " << false << false << false;
        QTest::newRow("spaces and tabs") << " \t  " << false << false << false;
        QTest::newRow("line breaks only") << "\n\n" << false << true << false;
        QTest::newRow("text with surrounding spaces") << "  hi  " << false << true << false;
        QTest::newRow("text while waiting") << "hi" << true << false << true;
        QTest::newRow("empty while waiting") << "" << true << false << true;
    }
    void sendsOnlyTextThatIsNotBlankWhileNotWaiting()
    {
        QFETCH(QString, text);
        QFETCH(bool, waiting);
        QFETCH(bool, sends);
        QFETCH(bool, buttonDisabled);
        QCOMPARE(ChatFrameRules::canSend(text, waiting), sends);
        QCOMPARE(ChatFrameRules::isSendDisabled(text, waiting), buttonDisabled);
    }

    void closingAsksWhenAnyCharacterIsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asks");
        // Any character, spaces included, makes closing ask, unlike the blank check used for
        // sending.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces") << "   " << true;
        QTest::newRow("text") << "draft" << true;
    }
    void closingAsksWhenAnyCharacterIsTyped()
    {
        QFETCH(QString, text);
        QFETCH(bool, asks);
        QCOMPARE(ChatFrameRules::closeNeedsConfirmation(text), asks);
    }

    void barButtonBySetting_data()
    {
        QTest::addColumn<bool>("inTabBar");
        QTest::addColumn<int>("rows");
        QTest::addColumn<BarButton>("button");
        // A sheet always shows close. In the tab, a lone greeting row shows nothing, and a second
        // row brings the new-chat button.
        QTest::newRow("sheet, empty") << false << 0 << BarButton::close;
        QTest::newRow("sheet, many rows") << false << 5 << BarButton::close;
        QTest::newRow("tutor, greeting only") << true << 1 << BarButton::none;
        QTest::newRow("tutor, after a send") << true << 2 << BarButton::newChat;
    }
    void barButtonBySetting()
    {
        QFETCH(bool, inTabBar);
        QFETCH(int, rows);
        QFETCH(BarButton, button);
        QCOMPARE(ChatFrameRules::barButton(inTabBar, rows), button);
    }

    void bottomPaddingShrinksWithTheKeyboard_data()
    {
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("padding");
        // The rows fit 72 minus the keyboard's rise above the bottom inset, floored at 0. 34 and
        // 84 give 72 − 50 = 22; 34 and 336 give 0; 0 and 72 give exactly 0.
        QTest::newRow("nothing reported") << 0.0 << 0.0 << 72.0;
        QTest::newRow("home indicator") << 34.0 << 34.0 << 72.0;
        QTest::newRow("keyboard partly up") << 34.0 << 84.0 << 22.0;
        QTest::newRow("keyboard up") << 34.0 << 336.0 << 0.0;
        QTest::newRow("exactly zero") << 0.0 << 72.0 << 0.0;
    }
    void bottomPaddingShrinksWithTheKeyboard()
    {
        QFETCH(double, bottom);
        QFETCH(double, current);
        QFETCH(double, padding);
        QCOMPARE(ChatFrameRules::bottomPadding(bottom, current), padding);
    }

    void keyboardRisesOnlyForANewSheetChat()
    {
        // Of the three combinations checked, only both flags false takes the initial focus.
        QVERIFY(ChatFrameRules::takesInitialFocus(false, false));
        QVERIFY(!ChatFrameRules::takesInitialFocus(false, true));
        QVERIFY(!ChatFrameRules::takesInitialFocus(true, false));
    }
};

QTEST_APPLESS_MAIN(TestChatFrameRules)

} // namespace tst_ChatFrameRules

#include "tst_ChatFrameRules.moc"
