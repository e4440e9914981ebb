/*
 * Drives the settings tab of the whole app through AppHarness. Each test taps rows as a user
 * would, then checks three things: what the harness recorded (analytics user properties and
 * events, share-sheet opens and presents, haptics, mail), what sits in the key-value store, and
 * what is on screen. Every test builds its own AppHarness and calls openSettings first. After that
 * it reaches rows only through tapRow, which scrolls the form until the row clears the tab bar.
 * The free helpers filter record lists read back from the harness and keep record order, so tests
 * can compare the slice added after a saved count.
 */
#include "common/ColorResource.h"
#include "support/AlertDimming.h"
#include "support/AppHarness.h"
#include "support/ItemTree.h"
#include "support/MailClientSetting.h"
#include "support/SheetDetents.h"
#include "support/UserInput.h"
#include "views/Common/AppAddresses.h"
#include "views/Root/RootViewModel.h"

#include <QFontMetricsF>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace tst_SettingsView {

using UserInput::tap;

// Store key that the theme tiles write; the theme test reads it back to confirm the tapped theme
// was kept.
const QString preferredThemeKey = QStringLiteral("aiChat.settings.appearancePreference.preferredTheme");

// Collects, in record order, the value of each analytics record of type userProperty with this
// name. Callers slice off a count saved before a tap, e.g. values [dark, light] with one saved
// before give mid(1) = [light].
QStringList userPropertyValues(const HostedServiceRecords &records, const QString &name)
{
    QStringList values;
    for (const QJsonObject &record : records.firebaseAnalytics()) {
        if (record.value("type").toString() == "userProperty" && record.value("name").toString() == name)
            values << record.value("value").toString();
    }
    return values;
}

// The links the share sheet's opener was handed, in order.
QStringList openedLinks(const HostedServiceRecords &records)
{
    QStringList links;
    // Only "open" records count, so presents of the share sheet are skipped, and only the first
    // item of each open is taken.
    for (const QJsonObject &record : records.read("share_sheet.jsonl")) {
        if (record.value("action").toString() == "open")
            links << record.value("items").toArray().first().toString();
    }
    return links;
}

// A button of Qt Quick Controls with this text, anywhere under item.
QQuickItem *buttonTitled(QQuickItem *item, const QString &text)
{
    // Matching by class name lets any Qt Quick Controls button subtype qualify; the text must
    // match exactly.
    return ItemTree::first(item, [&](QQuickItem *button) {
        return button->inherits("QQuickAbstractButton") && button->property("text").toString() == text;
    });
}

// Each private slot is one test and builds its own AppHarness, so a test's taps and records start
// from its own launch.
class TestSettingsView : public QObject
{
    Q_OBJECT

    // Launched before, what's new settled, the settings tab opened from the tab bar.
    static bool openSettings(AppHarness &app, const QString &theme = QString())
    {
        // A failed launch returns early, so the caller's QVERIFY fails before any item is looked
        // up.
        if (!app.launchToTabs(theme))
            return false;
        tap(app.window(), app.item("tab-settings"));
        // Success needs the host screen to exist and be visible, not just the tab to have been
        // tapped.
        return app.screen("settingsHost") && app.screen("settingsHost")->isVisible();
    }

    // Scrolls the form until the row is above the tab bar, then taps it.
    static bool tapRow(AppHarness &app, const char *name)
    {
        QQuickItem *row = app.item(QString::fromLatin1(name));
        QQuickItem *form = app.item("settingsForm");
        // While the tab bar has height, rows must end 80 above the window's bottom, e.g. 720 in an
        // 800-high window; a zero-height bar leaves the full height usable.
        const qreal tabBarTop = app.item("tabBar")->height() > 0
                                    ? app.window()->height() - 80
                                    : app.window()->height();
        // A missing row or form, or a failed scroll, returns false without tapping, so the test
        // fails rather than tapping an item hidden under the tab bar.
        if (!row || !form || !UserInput::scrollIntoView(app.window(), form, row, tabBarTop))
            return false;
        tap(app.window(), row);
        return true;
    }

private slots:
    void initTestCase()
    {
        // Test mode sends QStandardPaths to test-only locations, keeping the runs away from the
        // user's real settings.
        QStandardPaths::setTestModeEnabled(true);
    }

    // The tile writes a changed theme once, reports it and recolours the
    // app; the chosen tile again writes nothing but still counts as a choice.
    void themeTileWritesThePreferenceOnce_data()
    {
        // stored is the theme set at launch, tapped is the tile tapped, and reported lists the
        // preferred_theme values the tap should add; tapping the stored theme adds none.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("dark to light") << "dark" << "light" << QStringList{"light"};
        QTest::newRow("light to dark") << "light" << "dark" << QStringList{"dark"};
        QTest::newRow("dark to system") << "dark" << "system" << QStringList{"system"};
        QTest::newRow("dark again") << "dark" << "dark" << QStringList{};
    }
    void themeTileWritesThePreferenceOnce()
    {
        QFETCH(QString, stored);
        QFETCH(QString, tapped);
        QFETCH(QStringList, reported);
        AppHarness app;
        QVERIFY(openSettings(app, stored));
        // The view model's theme arrives on a later turn, so this waits until it equals stored
        // before any tap is compared against it.
        QTRY_COMPARE(app.screen("settingsHost")->property("viewModel").value<QObject *>()->property("theme").toString(),
                     stored);
        // Saved before the tap, so later checks look only at what this tap added.
        const QStringList before = userPropertyValues(app.records(), "preferred_theme");
        const int hapticsBefore = app.records().read("haptics.jsonl").size();

        QVERIFY(tapRow(app, qPrintable("themeTile_" + tapped)));
        // In the "dark again" row the key still holds the tapped theme, because it was stored at
        // launch.
        QCOMPARE(app.store().object(preferredThemeKey), std::optional<KeyValueStore::Value>(tapped));
        QCOMPARE(userPropertyValues(app.records(), "preferred_theme").mid(before.size()), reported);
        // appearance_changed counts every tap, changed or not, while preferred_theme is reported
        // only on a change.
        QCOMPARE(app.records().eventCount("appearance_changed"), 1);
        QCOMPARE(app.records().read("haptics.jsonl").size(), hapticsBefore + 1);
        // "system" leaves the app's colour scheme name empty, while light and dark name
        // themselves.
        const QString scheme = tapped == "system" ? QString() : tapped;
        QTRY_COMPARE(app.viewModel()->colorSchemeName(), scheme);

        // The chosen tile again: no second write, one more choice.
        QVERIFY(tapRow(app, qPrintable("themeTile_" + tapped)));
        // The short wait gives any late write or report time to appear before the checks that none
        // did.
        QTest::qWait(50);
        QCOMPARE(userPropertyValues(app.records(), "preferred_theme").mid(before.size()), reported);
        QCOMPARE(app.records().eventCount("appearance_changed"), 2);
        // After the repeated tap, only the tapped theme's tile is selected.
        for (const QString theme : {"system", "light", "dark"}) {
            QQuickItem *tile = app.item("themeTile_" + theme);
            QCOMPARE(tile->property("isSelected").toBool(), theme == tapped);
        }
    }

    void rateRowOpensTheStorePageOnItsReviewForm()
    {
        AppHarness app;
        QVERIFY(openSettings(app));
        QVERIFY(tapRow(app, "rateRow"));
        // The link opens on a later turn, so this retries until the store page with its
        // write-review query is the only link opened.
        QTRY_COMPARE(openedLinks(app.records()), QStringList{AppAddresses::storePage() + "?action=write-review"});
    }

    void shareRowSharesTheBareStorePage()
    {
        AppHarness app;
        QVERIFY(openSettings(app));
        // The sheet is absent before the tap, so finding it afterwards shows that the tap created
        // it.
        QVERIFY(!app.screen("shareAppSheet"));
        QVERIFY(tapRow(app, "shareRow"));
        QTRY_VERIFY(app.screen("shareAppSheet"));
        // The chat's answer rows may share their own texts; the settings share the store page, bare.
        int storePageShares = 0;
        for (const QJsonObject &record : app.records().read("share_sheet.jsonl")) {
            const QJsonArray items = record.value("items").toArray();
            // A record whose first item only starts with the store page, e.g. with a query added,
            // still fails the exact-items check below.
            if (items.first().toString().startsWith(AppAddresses::storePage())) {
                QCOMPARE(record.value("action").toString(), QStringLiteral("present"));
                QCOMPARE(items, QJsonArray{AppAddresses::storePage()});
                ++storePageShares;
            }
        }
        QCOMPARE(storePageShares, 1);

        // It opens over half the window, and a press above it closes it.
        QQuickItem *sheet = app.item("shareAppSheet");
        // progress reaches 1.0 when the opening transition ends; measuring earlier would catch the
        // panel mid-slide.
        QTRY_COMPARE(sheet->property("progress").toReal(), 1.0);
        QQuickItem *panel = nullptr;
        // If several children are named sheetPanel, the last one found is used.
        for (QQuickItem *item : sheet->findChildren<QQuickItem *>()) {
            if (item->objectName() == QStringLiteral("sheetPanel"))
                panel = item;
        }
        QVERIFY(panel);
        // At the medium detent the panel's top sits at exactly half the window, e.g. 400 in an
        // 800-high window.
        QCOMPARE(panel->mapToScene(QPointF(0, 0)).y(), app.window()->height() / 2.0);
        // It can be pulled up to the large detent, and a short pull down
        // takes it back to the medium one, still open.
        QVERIFY(SheetDetents::pullToLarge(app.window(), panel));
        QVERIFY(SheetDetents::pullBackToMedium(app.window(), panel));
        QVERIFY(app.screen("shareAppSheet"));
        // y = 100 is above the panel's top whenever the window is taller than 200, so this press
        // lands outside the sheet.
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, QPoint(app.window()->width() / 2, 100));
        QTRY_VERIFY(!app.screen("shareAppSheet"));
    }

    // With a mail client the composer takes the diagnostics text to the
    // support address; without one the alert shows instead: a card of the
    // app's scheme in the middle of the dimmed screen, with the title and
    // one button.
    void feedbackRowMailsTheDiagnosticsOrSaysMailIsNotSetUp_data()
    {
        // mailClient sets whether a mail client is available; theme picks the scheme whose colours
        // the alert is checked against.
        QTest::addColumn<bool>("mailClient");
        QTest::addColumn<QString>("theme");
        QTest::newRow("mail client") << true << "dark";
        QTest::newRow("no mail client, dark") << false << "dark";
        QTest::newRow("no mail client, light") << false << "light";
    }
    void feedbackRowMailsTheDiagnosticsOrSaysMailIsNotSetUp()
    {
        QFETCH(bool, mailClient);
        QFETCH(QString, theme);
        // Set up before the harness is built, so the setting is in place when the app launches.
        MailClientSetting setting(mailClient);
        AppHarness app;
        QVERIFY(openSettings(app, theme));
        QTRY_COMPARE(app.viewModel()->colorSchemeName(), theme);
        // The navigation bar's corner, which the form's scrolling leaves as it is.
        const QPoint corner(8, 8);
        // Captured before the tap, so it can be compared with the same pixel once the alert dims
        // the screen.
        const QColor undimmed = app.window()->grabWindow().pixelColor(corner);
        QVERIFY(tapRow(app, "feedbackRow"));
        if (!mailClient) {
            // The alert's loaded item appears once it is requested, and the mail sheet must not
            // open alongside it.
            QTRY_VERIFY(app.item("noMailAlert")->property("item").value<QObject *>());
            QVERIFY(!app.screen("supportMailSheet"));
            QQuickItem *card = nullptr;
            QTRY_VERIFY((card = ItemTree::shownNamed(app.window()->contentItem(), "alertCard")));
            QQuickItem *alert = card->parentItem();
            QCOMPARE(ItemTree::named(alert, "alertTitle")->property("text").toString(), QStringLiteral("Mail is not setup"));
            const auto texts = ItemTree::all(alert, [](QQuickItem *item) { return item->inherits("QQuickText") && item->isVisible(); });
            QCOMPARE(texts.size(), 2); // the title and the button's label: no message
            QCOMPARE(ItemTree::all(alert, [](QQuickItem *item) { return item->inherits("QQuickAbstractButton"); }).size(), 1);
            const QRectF cardRect = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            // The card's centre must equal the window's exactly, e.g. (200, 400) in a 400 by 800
            // window.
            QCOMPARE(cardRect.center(), QPointF(app.window()->width() / 2.0, app.window()->height() / 2.0));
            // Its opening transition ends, and the frame after it is drawn.
            QTRY_VERIFY(app.item("noMailAlert")->property("item").value<QObject *>()->property("opened").toBool());
            QVERIFY(UserInput::waitForDrawn(app.window()));
            const QImage shown = app.window()->grabWindow();
            const ColorScheme scheme = theme == "dark" ? ColorScheme::dark : ColorScheme::light;
            // This pixel, 6 below the card's top edge at its centre, must be the card's own
            // elevated background in this scheme, undimmed.
            QCOMPARE(shown.pixelColor(QPointF(cardRect.center().x(), cardRect.top() + 6).toPoint()),
                     ColorResource("bg/Elevated/Secondary").color(scheme));
            // An empty result means the corner's change from undimmed passes for this theme; any
            // other text becomes the failure message.
            const QString dimming = AlertDimming::fault(undimmed, shown.pixelColor(corner), theme == "dark");
            QVERIFY2(dimming.isEmpty(), qPrintable(dimming));
            // Its one button dismisses it.
            QQuickItem *ok = nullptr;
            QTRY_VERIFY((ok = buttonTitled(app.window()->contentItem(), "OK")) && ok->isVisible());
            // It lies over the form (the theme choice), which its tap must not reach.
            const QPointF okCentre = ok->mapToScene(QPointF(ok->width() / 2, ok->height() / 2));
            // Shows that a form row or the theme section lies under OK's centre, so a tap that
            // leaked through would reach the form.
            QVERIFY(ItemTree::first(app.screen("settingsHost"), [&](QQuickItem *item) {
                return (item->objectName().endsWith("Row") || item->objectName() == "themeSection") && item->isVisible()
                    && item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).contains(okCentre);
            }));
            // An unchanged theme after the tap shows that it went to the button and not to a theme
            // tile beneath.
            const QString themeBefore = app.viewModel()->colorSchemeName();
            tap(app.window(), ok);
            QTRY_VERIFY(!app.item("noMailAlert")->property("item").value<QObject *>());
            QQuickItem *settings = app.screen("settingsHost");
            // After a settling wait, no presentation flag on the host or view model may be set,
            // including any a leaked tap could turn on.
            QTest::qWait(300);
            QVERIFY(!settings->property("viewModel").value<QObject *>()->property("alertNoMail").toBool());
            for (const char *flag : {"isShowingShareSheet", "isNavigationActive", "showAboutUs", "showTerms",
                                     "showPrivacy", "isPackagePresented"})
                QVERIFY2(!settings->property(flag).toBool(), flag);
            QVERIFY(!settings->property("viewModel").value<QObject *>()->property("isShowingMailView").toBool());
            QCOMPARE(app.viewModel()->colorSchemeName(), themeBefore);
            // The form takes taps again.
            QVERIFY(tapRow(app, "shareRow"));
            QTRY_VERIFY(app.screen("shareAppSheet"));
            // Ends the no-mail case; the mail-client case follows.
            return;
        }
        QTRY_VERIFY(app.screen("supportMailSheet"));
        QVERIFY(!app.item("noMailAlert")->property("item").value<QObject *>());
        // The sheet must have finished moving, so the send button's position is final before it is
        // tapped.
        QVERIFY(app.sheetAtRest("supportMailSheet"));
        tap(app.window(), ItemTree::named(app.screen("supportMailSheet"), "sendButton"));
        // Read straight after the tap, so the mail record is expected at once.
        const QList<QJsonObject> mails = app.records().read("mail.jsonl");
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails[0].value("recipients").toArray(), QJsonArray{AppAddresses::supportAddress()});
        QCOMPARE(mails[0].value("subject").toString(), QStringLiteral("Varlo - Support Request"));
        const QString body = mails[0].value("body").toString();
        // The body opens with three carriage returns and the diagnostics header and ends with the
        // version line, as the view model builds it.
        QVERIFY2(body.startsWith("\r\r\rDiagnostics information: \n"), qPrintable(body));
        QVERIFY2(body.endsWith("\nApp Version: 2.1"), qPrintable(body));
        QTRY_VERIFY(!app.screen("supportMailSheet"));
    }

    void whyRowLogsOnceAndOpensTheWhyPageUntilClosed()
    {
        AppHarness app;
        QVERIFY(openSettings(app));
        QVERIFY(tapRow(app, "whyRow"));
        // Logged once on the tap; the same count after closing shows that closing logs nothing.
        QCOMPARE(app.records().eventCount("why_varlo_clicked"), 1);
        // The class names of QML types carry a _QML suffix, so section keeps the part before it,
        // e.g. WhyVarloView_QML_12 gives WhyVarloView.
        QTRY_COMPARE(QString::fromLatin1(app.screen("whyVarloSheet")->metaObject()->className()).section("_QML", 0, 0),
                     QStringLiteral("WhyVarloView"));
        QVERIFY(app.sheetAtRest("whyVarloSheet"));
        tap(app.window(), app.item("whyCloseButton"));
        QTRY_VERIFY(!app.screen("whyVarloSheet"));
        QCOMPARE(app.records().eventCount("why_varlo_clicked"), 1);
    }

    // Each web page goes to the desktop's browser and its cover closes at
    // once, so a second tap opens it again.
    void webPageRowsOpenTheirPageEachTime_data()
    {
        // row is the row tapped, cover is the item that must become inactive, and page is the link
        // expected.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("cover");
        QTest::addColumn<QString>("page");
        QTest::newRow("about us") << "aboutUsRow" << "aboutUsCover" << AppAddresses::makerSite();
        QTest::newRow("terms") << "termsRow" << "termsCover" << AppAddresses::termsPage();
        QTest::newRow("privacy") << "privacyRow" << "privacyCover" << AppAddresses::privacyPage();
    }
    void webPageRowsOpenTheirPageEachTime()
    {
        QFETCH(QString, row);
        QFETCH(QString, cover);
        QFETCH(QString, page);
        AppHarness app;
        QVERIFY(openSettings(app));
        QVERIFY(tapRow(app, qPrintable(row)));
        QTRY_COMPARE(openedLinks(app.records()), QStringList{page});
        // The cover must turn inactive after handing over the link; the second tap below depends
        // on this to open the page again.
        QTRY_VERIFY(!app.item(cover)->property("active").toBool());
        QVERIFY(tapRow(app, qPrintable(row)));
        // Each tap adds its own open, giving the same page twice in order.
        QTRY_COMPARE(openedLinks(app.records()), (QStringList{page, page}));
    }

    void packagesRowShowsTheWholeNoticeUntilClosed()
    {
        AppHarness app;
        QVERIFY(openSettings(app));
        QVERIFY(tapRow(app, "packagesRow"));
        QVERIFY(app.sheetAtRest("packagesSheet"));
        QQuickItem *scroll = app.item("packagesScroll");
        const QString notice = app.screen("settingsHost")->property("viewModel").value<QObject *>()
                                   ->property("openSourceNotice").toString();
        // Each listed name must appear in the notice text the view model supplies.
        for (const char *shipped : {"Qt 6.4", "MathJax 3.2.2", "cmark-gfm", "JavaScriptCore", "SQLite", "ICU", "Nettle", "libheif", "Inter",
                                    "Apache License", "GNU LESSER GENERAL PUBLIC LICENSE"})
            QVERIFY2(notice.contains(QLatin1String(shipped)), shipped);
        // Scrolls to the notice's end.
        QVERIFY(scroll->property("contentHeight").toReal() > scroll->height() * 10);
        // Licence paragraphs wrap to the view, and each rule fills one line of it.
        QQuickItem *shown = app.item("packagesNotice");
        const QString text = shown->property("text").toString();
        QVERIFY(text.contains(QLatin1String("IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED WARRANTIES OF "
                                            "MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE ARE DISCLAIMED.")));
        const QFontMetricsF metrics(shown->property("font").value<QFont>());
        // Rules are lines made only of hyphens.
        const QStringList rules = text.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^-+$")));
        QVERIFY(!rules.isEmpty());
        for (const QString &rule : rules) {
            // The rule fits the width but one more hyphen overflows, e.g. hyphens 5 wide in a
            // 300-wide view allow exactly 60.
            QVERIFY2(metrics.horizontalAdvance(rule) <= shown->width(), qPrintable(rule));
            QVERIFY2(metrics.horizontalAdvance(rule + QLatin1Char('-')) > shown->width(), qPrintable(rule));
        }
        tap(app.window(), app.item("packagesCloseButton"));
        QTRY_VERIFY(!app.screen("packagesSheet"));
        // Closing clears the host's flag as well as removing the sheet.
        QVERIFY(!app.screen("settingsHost")->property("isPackagePresented").toBool());
    }

    void signatureEndsTheFormAboveTheTabBar()
    {
        AppHarness app;
        QVERIFY(openSettings(app));
        QQuickItem *signature = app.item("signature");
        // Scrolling must bring the signature above the tab bar's 80-high band, showing that the
        // form ends there.
        QVERIFY(UserInput::scrollIntoView(app.window(), app.item("settingsForm"), signature,
                                               app.window()->height() - 80));
        QCOMPARE(app.item("versionLine")->property("text").toString(), QStringLiteral("varlo v2.1"));
    }
};

// QTEST_MAIN creates the application object and runs each private slot in turn.
QTEST_MAIN(TestSettingsView)

} // namespace tst_SettingsView

#include "tst_SettingsView.moc"
