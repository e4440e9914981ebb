// An answer whose inline equation is wider than its bubble or card, in the
// tutor chat as a student reads it: the equation is whole on a row of its
// own, a sideways drag brings its end into sight without moving the chat,
// and a touchpad brings its start back.

#include "support/AppHarness.h"
#include "support/ItemTree.h"
#include "support/UserInput.h"

#include <QStandardPaths>
#include <QTest>

namespace tst_WideEquationAnswers {

const QString wideFactors = QStringLiteral("$x^4 - 5x^2 + 4 = (x-1)(x+1)(x-2)(x+2)$");

// Launches to the tab bar, clicks the tutor tab at its centre, then waits until a screen named
// tutorHost exists. It returns false at the first step that fails, so the caller can check the
// whole sequence with one QVERIFY.
bool opensTutor(AppHarness &app)
{
    if (!app.launchToTabs())
        return false;
    QQuickItem *tab = app.item(QStringLiteral("tab-tutor"));
    if (!tab)
        return false;
    QTest::mouseClick(app.window(), Qt::LeftButton, {}, UserInput::centreOf(tab));
    return QTest::qWaitFor([&] { return app.screen(QStringLiteral("tutorHost")) != nullptr; });
}

// Takes the first item named inputField inside the tutor screen and clicks it. It waits for active
// focus before typing, because keys sent earlier would not reach the field. Return submits the
// question, and true means only that it was submitted, not that an answer has arrived.
bool asksTutor(AppHarness &app, const QString &question)
{
    QQuickItem *field =
        ItemTree::allNamed(app.screen(QStringLiteral("tutorHost")), QStringLiteral("inputField")).value(0);
    if (!field)
        return false;
    QTest::mouseClick(app.window(), Qt::LeftButton, {}, UserInput::centreOf(field));
    if (!QTest::qWaitFor([&] { return field->hasActiveFocus(); }))
        return false;
    UserInput::type(app.window(), question);
    QTest::keyClick(app.window(), Qt::Key_Return);
    return true;
}

class TestWideEquationAnswers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void scrollsWholeInItsBubbleOrCard_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("form");
        QTest::newRow("bubble") << wideFactors + QStringLiteral(".") << "answerBubble";
        QTest::newRow("card") << QStringLiteral("We factor the quartic into four linear factors: %1. So its roots are "
                                                "one, two and their negatives.")
                                     .arg(wideFactors)
                              << "answerCard";
    }
    // Every question gets the row's answer, because it is set as the cloud function's default
    // reply. Each row then checks the same drag, swipe and chat-stillness behaviour for its own
    // answer form.
    void scrollsWholeInItsBubbleOrCard()
    {
        QFETCH(QString, answer);
        QFETCH(QString, form);
        AppHarness app;
        app.cloudFunction().setDefaultReply(FakeReply::answer(answer));
        QVERIFY(opensTutor(app));
        QVERIFY(asksTutor(app, QStringLiteral("Factor it")));
        QQuickItem *shown = nullptr;
        // For the bubble form the second item named answerBubble is awaited, and for the card form
        // the first item named answerCard. The assignment inside the condition keeps the found
        // item in shown, and the wait lasts up to 15 seconds for the reply to render.
        QTRY_VERIFY_WITH_TIMEOUT((shown = ItemTree::allNamed(app.window()->contentItem(), form).value(
                                      form == QLatin1String("answerBubble") ? 1 : 0)),
                                 15000);
        // Exactly one sideways scroller must sit inside the answer, so the wide equation scrolls
        // on its own row.
        QTRY_COMPARE(ItemTree::sidewaysScrollers(shown).size(), 1);
        QQuickItem *scroller = ItemTree::sidewaysScrollers(shown).first();
        // The content must overflow by more than 20, or the drags below would prove nothing about
        // reaching the end.
        QTRY_VERIFY(scroller->property("contentWidth").toReal() > scroller->width() + 20);
        QVERIFY(UserInput::waitForStill(app.window()));
        QVERIFY(app.snapshot(QStringLiteral("wide-equation-%1-start").arg(QString::fromLatin1(QTest::currentDataTag()))));

        // The chat: the scroller's nearest ancestor that a student scrolls.
        QQuickItem *chat = scroller->parentItem();
        // Walks up the ancestors to the first Flickable that is interactive. A non-interactive one
        // is skipped because a student cannot scroll it.
        while (chat && !(chat->inherits("QQuickFlickable") && chat->property("interactive").toBool()))
            chat = chat->parentItem();
        QVERIFY(chat);
        // Recorded so the chat can later be shown not to have moved at all during the sideways
        // drags.
        const qreal chatAt = chat->property("contentY").toReal();
        // The largest contentX the scroller can reach. For example, a contentWidth of 500 in a
        // width of 300 gives an end of 200.
        const qreal end = scroller->property("contentWidth").toReal() - scroller->width();
        // The drag points lie 8 in from each edge at mid height. They are mapped to scene
        // coordinates because input is sent to the window.
        const QPoint right = scroller->mapToScene(QPointF(scroller->width() - 8, scroller->height() / 2)).toPoint();
        const QPoint left = scroller->mapToScene(QPointF(8, scroller->height() / 2)).toPoint();
        // Makes up to six right-to-left drags and stops once contentX is within 0.5 of the end,
        // since one drag may not carry the content all the way.
        for (int drag = 0; drag < 6 && scroller->property("contentX").toReal() < end - 0.5; ++drag) {
            UserInput::drag(app.window(), right, left);
            QVERIFY(UserInput::waitForStill(app.window()));
        }
        // The failure message prints the contentX actually reached.
        QVERIFY2(qAbs(scroller->property("contentX").toReal() - end) < 1,
                 qPrintable(QString::number(scroller->property("contentX").toReal())));
        // Compared exactly: even a small vertical scroll of the chat during the drag fails this.
        QCOMPARE(chat->property("contentY").toReal(), chatAt);
        QVERIFY(app.snapshot(QStringLiteral("wide-equation-%1-end").arg(QString::fromLatin1(QTest::currentDataTag()))));

        // Each swipe has a positive x delta, which moves the content back towards its start. Up to
        // ten swipes are made, stopping once contentX is at most 0.5.
        for (int swipe = 0; swipe < 10 && scroller->property("contentX").toReal() > 0.5; ++swipe)
            UserInput::touchpadSwipe(app.window(), UserInput::centreOf(scroller), QPoint(40, 0), 10);
        QVERIFY(UserInput::waitForStill(app.window()));
        // After everything settles, the scroller must rest exactly at its start.
        QCOMPARE(scroller->property("contentX").toReal(), 0.0);
    }
};

QTEST_MAIN(TestWideEquationAnswers)

} // namespace tst_WideEquationAnswers

#include "tst_WideEquationAnswers.moc"
