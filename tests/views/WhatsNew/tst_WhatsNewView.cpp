/*
 * Drives the real app window to check the What's New sheet: whether the root opens it for the
 * stored version, how its two pages are walked with the one button, how the label slides between
 * pages, that a downward drag cannot close it, and how its Markdown text renders. Each test stores
 * launchedBefore as true, then launches and ends the splash before looking for the sheet. The two
 * helpers reach into parts whose content changes: shown returns the item a part currently holds,
 * and label finds a label by its text while both the leaving and the coming one exist.
 */
#include "formulo/MarkdownView.h"
#include "support/AppHarness.h"
#include "support/UserInput.h"
#include "views/Root/RootViewModel.h"

#include <QStandardPaths>
#include <QTextDocument>
#include <QTest>

namespace tst_WhatsNewView {

using UserInput::tap;

// What a part of the page that changes with the page shows now.
QQuickItem *shown(const AppHarness &app, const char *part)
{
    // A part whose content changes holds it in its item property; a missing part gives null so
    // callers can test for it.
    QQuickItem *swap = app.item(QString::fromLatin1(part));
    return swap ? swap->property("item").value<QQuickItem *>() : nullptr;
}

// The label showing `text` under the label's swap, leaving or coming.
QQuickItem *label(const AppHarness &app, const QString &text)
{
    // Searches two levels under pageLabel, since during a change both the leaving and the coming
    // label sit there, each in its own holder; returns the first match, or null if none has that
    // text.
    for (QQuickItem *holder : app.item(QStringLiteral("pageLabel"))->childItems()) {
        for (QQuickItem *content : holder->childItems()) {
            if (content->property("text").toString() == text)
                return content;
        }
    }
    return nullptr;
}

class TestWhatsNewView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    // The root opens the pages after an update; the student reads both and
    // leaves by the button, which stores the version so they stay closed.
    void rootOpensThePagesAfterAnUpdateAndTheButtonClosesThem_data()
    {
        // stored is the whatsNewVersion saved before launch, empty for none; opens says whether
        // the sheet should show. The row names imply a comparison as text: 10.0 sorts before the
        // current version and so opens the sheet, while 2.1 and 3.0 keep it closed.
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<bool>("opens");
        QTest::newRow("never stored") << std::optional<QString>() << true;
        QTest::newRow("2.0.9") << std::optional<QString>("2.0.9") << true;
        QTest::newRow("10.0 sorts first") << std::optional<QString>("10.0") << true;
        QTest::newRow("2.1") << std::optional<QString>("2.1") << false;
        QTest::newRow("3.0") << std::optional<QString>("3.0") << false;
    }
    void rootOpensThePagesAfterAnUpdateAndTheButtonClosesThem()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(bool, opens);
        AppHarness app;
        app.store().set(true, QStringLiteral("launchedBefore"));
        if (stored)
            app.store().set(*stored, QStringLiteral("whatsNewVersion"));
        QVERIFY(app.launch());
        QVERIFY(app.endSplash());
        // A sheet that should stay closed is given a fixed 100 ms to appear before its absence is
        // checked, since there is no event to wait for.
        if (!opens) {
            QTest::qWait(100);
            QVERIFY(!app.screen("whatsNewSheet"));
            return;
        }
        QTRY_VERIFY(app.screen("whatsNewSheet"));
        // Neither a grabber nor a close button is shown, so the button is the only way out of the
        // sheet.
        QVERIFY(!app.item("sheetGrabber")->isVisible());
        QVERIFY(!app.item("whatsNewSheet")->findChild<QQuickItem *>("sheetCloseButton")->isVisible());
        QVERIFY(app.sheetAtRest("whatsNewSheet"));
        QQuickItem *button = app.item("whatsNewButton");
        QCOMPARE(shown(app, "pageLabel")->property("text").toString(), QStringLiteral("All New Home Screen"));
        QCOMPARE(app.item("whatsNewButtonText")->property("text").toString(), QStringLiteral("Next"));
        QCOMPARE(app.item("pageDots")->property("page").toInt(), 0);

        tap(app.window(), button);
        QCOMPARE(shown(app, "pageLabel")->property("text").toString(), QStringLiteral("Varlo AI Tutor"));
        QCOMPARE(app.item("whatsNewButtonText")->property("text").toString(), QStringLiteral("Got it"));
        QCOMPARE(app.item("pageDots")->property("page").toInt(), 1);
        // Still presented on the last page: it is the second tap, not the first, that dismisses.
        QVERIFY(app.viewModel()->isWhatsNewPresented());

        tap(app.window(), button);
        QVERIFY(!app.viewModel()->isWhatsNewPresented());
        // Only after the second tap is this build's short version stored, which is what keeps the
        // sheet closed on later launches per the rows above.
        QCOMPARE(app.store().object("whatsNewVersion"), std::optional<KeyValueStore::Value>(QStringLiteral(VARLO_SHORT_VERSION)));
        QTRY_VERIFY(!app.screen("whatsNewSheet"));
        // One haptic per button tap.
        QCOMPARE(app.records().read("haptics.jsonl").size(), 2);
    }

    // Next plays both halves of the change: the first page's label leaves
    // towards the leading side, fading, as the second's comes in from the
    // trailing side; then only the second stays, in place.
    void nextPlaysBothHalvesOfTheChange()
    {
        AppHarness app;
        app.store().set(true, QStringLiteral("launchedBefore"));
        QVERIFY(app.launch());
        QVERIFY(app.endSplash());
        QTRY_VERIFY(app.screen("whatsNewSheet"));
        QVERIFY(app.sheetAtRest("whatsNewSheet"));
        const QString first = QStringLiteral("All New Home Screen");
        const QString second = QStringLiteral("Varlo AI Tutor");
        // Scene x of the label area before the change, the resting place both labels are measured
        // against.
        const qreal home = app.item("pageLabel")->mapToScene({0, 0}).x();
        tap(app.window(), app.item("whatsNewButton"));
        // QPointer turns null once the leaving label is destroyed, which the later wait on
        // !leaving relies on and which also guards its use in the next condition.
        QPointer<QQuickItem> leaving = label(app, first);
        QVERIFY(leaving);
        // Mid-change, the leaving label must have moved more than 5 px towards lower x and its
        // holder must have begun to fade.
        QTRY_VERIFY(leaving && leaving->mapToScene({0, 0}).x() < home - 5 && leaving->parentItem()->opacity() < 1);
        QQuickItem *coming = label(app, second);
        QVERIFY(coming);
        // The change ends by destroying the first label; only then is the second checked at rest
        // at home with full opacity.
        QTRY_VERIFY(!leaving);
        QTRY_COMPARE(qRound(coming->mapToScene({0, 0}).x()), qRound(home));
        QTRY_COMPARE(coming->parentItem()->opacity(), 1.0);
    }

    // A drag down on either page leaves the sheet where it is.
    void swipingDownDoesNotClose()
    {
        AppHarness app;
        app.store().set(true, QStringLiteral("launchedBefore"));
        QVERIFY(app.launch());
        QVERIFY(app.endSplash());
        QTRY_VERIFY(app.screen("whatsNewSheet"));
        QVERIFY(app.sheetAtRest("whatsNewSheet"));
        // Drags from 30 px below the top down 600 px in twelve 50 px moves, 10 ms apart, on the
        // first page and again after Next on the second.
        for (int page = 0; page < 2; ++page) {
            QPoint at(app.window()->width() / 2, 30);
            QTest::mousePress(app.window(), Qt::LeftButton, {}, at);
            for (int step = 0; step < 12; ++step) {
                at.ry() += 50;
                QTest::mouseMove(app.window(), at, 10);
            }
            QTest::mouseRelease(app.window(), Qt::LeftButton, {}, at);
            // Gives any closing animation 300 ms to run before checking that the sheet stayed.
            QTest::qWait(300);
            QVERIFY(app.viewModel()->isWhatsNewPresented());
            QVERIFY(app.screen("whatsNewSheet"));
            if (page == 0)
                tap(app.window(), app.item("whatsNewButton"));
        }
    }

    // The page's themes: "<br />" breaks the description's line, and each
    // page's Markdown text shows without raw markup.
    void descriptionBreaksItsLineAtTheHtmlBreak()
    {
        AppHarness app;
        app.store().set(true, QStringLiteral("launchedBefore"));
        QVERIFY(app.launch());
        QVERIFY(app.endSplash());
        QTRY_VERIFY(app.item("pageDescription"));
        // pageDescription changes its content, so the MarkdownView is read from the item it
        // currently holds.
        auto *description = qobject_cast<Formulo::MarkdownView *>(shown(app, "pageDescription"));
        QVERIFY(description && description->document());
        // One paragraph broken in two lines.
        QCOMPARE(description->document()->document().blockCount(), 1);
        QCOMPARE(description->document()->document().toPlainText(),
                 QStringLiteral("Find shortcuts to your most important tasks\nDo more, right from the Home Screen"));
        // The title is Markdown too and must render as plain text in a DemiBold default font.
        auto *title = qobject_cast<Formulo::MarkdownView *>(shown(app, "pageTitle"));
        QCOMPARE(title->document()->document().toPlainText(), QStringLiteral("A brand-new visual experience"));
        QCOMPARE(title->document()->document().defaultFont().weight(), QFont::DemiBold);
    }
};

QTEST_MAIN(TestWhatsNewView)

} // namespace tst_WhatsNewView

#include "tst_WhatsNewView.moc"
