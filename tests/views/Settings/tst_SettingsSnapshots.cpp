/*
 * Takes screenshots of the settings tab, onboarding and what's new, and checks drawing details
 * that screenshots alone don't prove. Checked details include row spacing and separators, square
 * bottom corners on sheets, and the blurred material under the page dots. Each test launches an
 * AppHarness at one device pixel ratio and one theme, and reach() seeds the stored settings and
 * taps to the screen. initMain must install the ratio screens before the application object
 * exists, and initTestCase fails if it did not. snapshotsAtRatio2 passes the four drawing tests'
 * names to RatioTwoRun and fails with any message it returns.
 */
#include "support/AppHarness.h"
#include "support/BrightnessSteps.h"
#include "support/ItemTree.h"
#include "support/RatioScreens.h"
#include "support/RatioTwoRun.h"
#include "support/UserInput.h"
#include "views/Root/RootNavigation.h"
#include "views/Root/RootViewModel.h"

#include <QDir>
#include <QImage>
#include <QQmlListReference>
#include <QQmlProperty>
#include <QStandardPaths>
#include <QtMath>
#include <QTest>

namespace tst_SettingsSnapshots {

using UserInput::tap;

// The stored key from which the launched app reads the theme; reach() writes "dark" or "light"
// here.
const QString themeKey = QStringLiteral("aiChat.settings.appearancePreference.preferredTheme");

// Every screen of the settings tab, the onboarding and what's new, as the
// student reaches it.
enum class Screen { settingsTop, settingsEnd, whyPage, packages, onboarding1, onboarding2, onboarding3,
                    // reach() relies on this order: onboarding1 to onboarding4 are contiguous, and
                    // their distance from onboarding1 is the number of continue taps.
                    onboarding4, whatsNew1, whatsNew2 };

QString fileName(const QString &screen, const QString &theme, qreal ratio)
{
    // For example, screen "tab", theme "dark" and ratio 2 give "settings-tab-dark@2x". The same
    // name tags the data row and the stored snapshot.
    return QStringLiteral("settings-%1-%2@%3x").arg(screen, theme).arg(ratio);
}

// How many device pixel rows around the row's bottom edge, at x (points),
// differ from the row's own colour a little above its bottom.
int linesAtBottom(const QImage &image, const QQuickItem *row, qreal x)
{
    // Item geometry is in points, while the grabbed image is in device pixels, so every coordinate
    // is scaled by the image's ratio.
    const qreal ratio = image.devicePixelRatio();
    const int column = qFloor(x * ratio);
    const int bottom = qRound(ItemTree::sceneRect(row).bottom() * ratio);
    // The reference colour is taken 6 device pixels above the edge, inside the row and clear of
    // any separator.
    const QColor rowColour = image.pixelColor(column, bottom - 6);
    int lines = 0;
    // Checks the six pixels from 4 above the edge to 1 below it. At ratio 3 with a bottom at 100
    // points, it samples rows 296 to 301 against row 294.
    for (int y = bottom - 4; y <= bottom + 1; ++y) {
        const QColor drawn = image.pixelColor(column, y);
        const int distance = qAbs(drawn.red() - rowColour.red()) + qAbs(drawn.green() - rowColour.green())
            + qAbs(drawn.blue() - rowColour.blue());
        // A summed RGB difference above 15 counts as a drawn line, so slight antialiasing noise is
        // ignored.
        lines += distance > 15;
    }
    return lines;
}

class TestSettingsSnapshots : public QObject
{
    Q_OBJECT

public:
    // Before the application object: its screens are chosen when it is made.
    static void initMain() { ratioScreens = RatioScreens::install(); }

    // Launches with the theme and the first-run state the screen needs,
    // then goes there by taps.
    static bool reach(AppHarness &app, Screen screen, const QString &theme, qreal ratio)
    {
        // Settings go into the store before launch, because the app reads them when it starts.
        app.store().set(theme, themeKey);
        const bool onboarding = screen >= Screen::onboarding1 && screen <= Screen::onboarding4;
        const bool whatsNew = screen == Screen::whatsNew1 || screen == Screen::whatsNew2;
        // Leaving launchedBefore unset makes the app start in onboarding.
        if (!onboarding)
            app.store().set(true, QStringLiteral("launchedBefore"));
        // Without the stored version what's new opens on launch, so it is written for every other
        // screen.
        if (!onboarding && !whatsNew)
            app.store().set(QStringLiteral("2.1"), QStringLiteral("whatsNewVersion"));
        if (!app.launch(ratio) || !app.endSplash())
            return false;
        // Confirms the stored theme has been applied before anything is grabbed.
        if (!QTest::qWaitFor([&] { return app.viewModel()->colorSchemeName() == theme; }))
            return false;
        if (onboarding) {
            // Onboarding3, for example, takes two taps from page one.
            for (int page = int(Screen::onboarding1); page < int(screen); ++page)
                tap(app.window(), app.item("continueButton"));
            // The demo chat pauses between its stages: stillness counts after the last one.
            if (screen == Screen::onboarding4 && !QTest::qWaitFor([&] {
                    const QObject *chat = app.item("onboardingPage")->property("item").value<QObject *>();
                    // Stage 5 is the value the check waits for before the screen may count as
                    // still.
                    return chat && chat->property("animationStage").toInt() == 5;
                }))
                return false;
            return UserInput::waitForStill(app.window());
        }
        if (whatsNew) {
            if (!app.sheetAtRest("whatsNewSheet"))
                return false;
            if (screen == Screen::whatsNew2)
                tap(app.window(), app.item("whatsNewButton"));
            // Both pages must leave the sheet on screen once motion has stopped.
            return UserInput::waitForStill(app.window()) && app.screen("whatsNewSheet");
        }
        tap(app.window(), app.item("tab-settings"));
        // The 80 points at the window's bottom are the limit passed when scrolling a target into
        // view, so the target isn't left at the very bottom.
        const qreal aboveTabBar = app.window()->height() - 80;
        switch (screen) {
        case Screen::settingsEnd:
            UserInput::scrollIntoView(app.window(), app.item("settingsForm"), app.item("signature"),
                                           aboveTabBar);
            break;
        case Screen::whyPage:
            tap(app.window(), app.item("whyRow"));
            break;
        case Screen::packages:
            UserInput::scrollIntoView(app.window(), app.item("settingsForm"), app.item("packagesRow"),
                                           aboveTabBar);
            tap(app.window(), app.item("packagesRow"));
            break;
        // settingsTop needs nothing beyond the tab tap.
        default:
            break;
        }
        return UserInput::waitForStill(app.window());
    }

private:
    static inline bool ratioScreens = false;

private slots:
    void initTestCase()
    {
        // Fails every test at once if initMain couldn't install the ratio screens.
        QVERIFY(ratioScreens);
        // Qt's test mode moves standard paths to test locations, so stored settings don't mix with
        // a user's own.
        QStandardPaths::setTestModeEnabled(true);
    }

    void snapshots_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<qreal>("ratio");
        const QList<std::pair<Screen, QString>> screens{
            {Screen::settingsTop, "tab"}, {Screen::settingsEnd, "tab-end"}, {Screen::whyPage, "why"},
            {Screen::packages, "open-source"}, {Screen::onboarding1, "onboarding-1"},
            {Screen::onboarding2, "onboarding-2"}, {Screen::onboarding3, "onboarding-3"},
            {Screen::onboarding4, "onboarding-4"}, {Screen::whatsNew1, "whats-new-1"},
            {Screen::whatsNew2, "whats-new-2"}};
        // One row per ratio, screen and theme: ten screens by two themes at each ratio.
        for (const qreal ratio : RatioScreens::ratios()) {
            for (const auto &[screen, name] : screens) {
                for (const QString theme : {"dark", "light"})
                    QTest::newRow(qPrintable(fileName(name, theme, ratio))) << int(screen) << name << theme << ratio;
            }
        }
    }
    void snapshots()
    {
        QFETCH(int, screen);
        QFETCH(QString, name);
        QFETCH(QString, theme);
        QFETCH(qreal, ratio);
        AppHarness app;
        QVERIFY(reach(app, Screen(screen), theme, ratio));
        // The window must be 390 points wide, so at ratio 3 the grab is 1170 pixels wide.
        QCOMPARE(app.window()->grabWindow().width(), int(390 * ratio));
        QVERIFY(app.snapshot(fileName(name, theme, ratio)));
    }

    // The about and legal rows stand 51 points apart: the 29-point tile with
    // the group's 7.5 and the row's own 3.5 above and below. Between rows a
    // separator one device pixel high runs from the tile's leading edge.
    void rowsAndTheirSeparators_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : RatioScreens::ratios()) {
            for (const QString theme : {"dark", "light"})
                QTest::newRow(qPrintable(fileName("rows", theme, ratio))) << theme << ratio;
        }
    }
    void rowsAndTheirSeparators()
    {
        QFETCH(QString, theme);
        QFETCH(qreal, ratio);
        AppHarness app;
        QVERIFY(reach(app, Screen::settingsTop, theme, ratio));
        // Scrolling to the last legal row brings both sections on screen for a single grab.
        QVERIFY(UserInput::scrollIntoView(app.window(), app.item("settingsForm"), app.item("packagesRow"),
                                          app.window()->height() - 80));
        QVERIFY(UserInput::waitForStill(app.window()));
        // The pixel checks use this grab, taken before the snapshot is saved.
        const QImage drawn = app.window()->grabWindow();
        QVERIFY(app.snapshot(fileName("rows", theme, ratio)));
        for (const QStringList &section : {QStringList{"rateRow", "shareRow", "feedbackRow", "aboutUsRow"},
                                           QStringList{"termsRow", "privacyRow", "packagesRow"}}) {
            // The last row of each section is skipped, since it has no following row in its
            // section to be measured against.
            for (qsizetype i = 0; i + 1 < section.size(); ++i) {
                QQuickItem *row = app.item(section[i]);
                QVERIFY(row);
                QCOMPARE(ItemTree::sceneRect(app.item(section[i + 1])).top() - ItemTree::sceneRect(row).top(), 51.0);
                const qreal tileLeft = ItemTree::sceneRect(ItemTree::named(row, "rowTile")).left();
                // The tile starts 16 points inside the row.
                QCOMPARE(tileLeft, ItemTree::sceneRect(row).left() + 16);
                // One point inside the tile and 4 points before the row's end there must be
                // exactly one separator line. 4 points before the tile there must be none.
                QVERIFY2(linesAtBottom(drawn, row, tileLeft + 1) == 1, qPrintable(section[i] + " at its tile"));
                QVERIFY2(linesAtBottom(drawn, row, ItemTree::sceneRect(row).right() - 4) == 1, qPrintable(section[i] + " at its end"));
                QVERIFY2(linesAtBottom(drawn, row, tileLeft - 4) == 0, qPrintable(section[i] + " before its tile"));
            }
        }
    }

    // A sheet rounds its top corners only: its bottom edge meets the
    // window's bottom corners square, with nothing of the screen behind
    // showing there, at either detent.
    void sheetsMeetTheBottomEdgeSquare_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("closer");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : RatioScreens::ratios()) {
            for (const QString theme : {"light", "dark"}) {
                QTest::newRow(qPrintable(fileName("share-sheet", theme, ratio)))
                    << "shareRow" << "shareAppSheet" << "" << theme << ratio;
                QTest::newRow(qPrintable(fileName("why-sheet", theme, ratio)))
                    << "whyRow" << "whyVarloSheet" << "whyCloseButton" << theme << ratio;
            }
        }
    }
    void sheetsMeetTheBottomEdgeSquare()
    {
        QFETCH(QString, row);
        QFETCH(QString, sheet);
        QFETCH(QString, closer);
        QFETCH(QString, theme);
        QFETCH(qreal, ratio);
        AppHarness app;
        QVERIFY(reach(app, Screen::settingsTop, theme, ratio));
        QVERIFY(UserInput::scrollIntoView(app.window(), app.item("settingsForm"), app.item(row),
                                          app.window()->height() - 80));
        QVERIFY(tap(app.window(), app.item(row)));
        // The sheet is looked up from the window's content item, since it is not inside the
        // settings form.
        QQuickItem *owner = ItemTree::named(app.window()->contentItem(), sheet);
        QVERIFY(owner);
        // A progress of 1.0 means the sheet has fully arrived at its detent.
        QTRY_COMPARE(owner->property("progress").toReal(), 1.0);
        QQuickItem *panel = ItemTree::shownNamed(app.window()->contentItem(), "sheetPanel");
        QVERIFY(panel);
        // Waits for a frame to be drawn after presentation, so the grab shows the sheet at rest.
        QVERIFY(UserInput::waitForDrawn(app.window()));
        const QImage drawn = app.window()->grabWindow();
        QVERIFY(app.snapshot(fileName(sheet, theme, ratio)));

        // The sheet's colour, or the colour of a screen that paints its own.
        QQuickItem *background = ItemTree::named(panel, "sheetBackground");
        QVERIFY(background);
        const QColor sheetColour = background->property("color").value<QColor>();
        const auto sameColour = [&](QPoint pixel) {
            const QColor drawnColour = drawn.pixelColor(pixel);
            // Channels may differ by 6 in total, which allows for rounding in the drawn colour.
            return qAbs(drawnColour.red() - sheetColour.red()) + qAbs(drawnColour.green() - sheetColour.green())
                       + qAbs(drawnColour.blue() - sheetColour.blue()) <= 6;
        };
        const int right = drawn.width() - 1;
        const int bottom = drawn.height() - 1;
        // Both bottom corner pixels must show the sheet's colour, proving those corners are
        // square.
        QVERIFY2(sameColour({0, bottom}), qPrintable(drawn.pixelColor(0, bottom).name()));
        QVERIFY2(sameColour({right, bottom}), qPrintable(drawn.pixelColor(right, bottom).name()));
        // Still rounded at the top.
        const QRectF top = ItemTree::sceneRect(panel);
        QVERIFY(top.top() > 0);
        // The first device-pixel row at or below the panel's top edge is the one the rounded
        // corners cut.
        const int topRow = qCeil(top.top() * ratio);
        // At that row the outer columns must show what lies behind, while one row lower at the
        // centre the sheet colour shows.
        QVERIFY(!sameColour({0, topRow}));
        QVERIFY(!sameColour({right, topRow}));
        QVERIFY(sameColour({drawn.width() / 2, topRow + 1}));

        // Closed as the student closes it, the tab beneath answers again.
        if (closer.isEmpty())
            QTest::mouseClick(app.window(), Qt::LeftButton, {}, QPoint(app.window()->width() / 2, int(top.top() / 2)));
        else
            QVERIFY(tap(app.window(), ItemTree::shownNamed(panel, closer)));
        // The history tab tap must then switch tabs, proving that no leftover layer still blocks
        // input.
        QTRY_VERIFY(!app.screen(sheet));
        QVERIFY(tap(app.window(), app.item("tab-history")));
        QCOMPARE(app.navigation()->selectedTabName(), QStringLiteral("history"));
    }

    // What's new's page dots lie on the ultra-thin material: the picture
    // behind the pill shows through it blurred, on every page.
    void pageDotsLieOnTheMaterial_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : RatioScreens::ratios()) {
            for (const QString theme : {"dark", "light"})
                QTest::newRow(qPrintable(fileName("page-dots", theme, ratio))) << theme << ratio;
        }
    }
    void pageDotsLieOnTheMaterial()
    {
        QFETCH(QString, theme);
        QFETCH(qreal, ratio);
        AppHarness app;
        QVERIFY(reach(app, Screen::whatsNew1, theme, ratio));
        // Runs twice: the first page, then the second page after the continue tap at the loop's
        // end.
        for (int page = 0; page < 2; ++page) {
            QQuickItem *dots = app.item("pageDots");
            QVERIFY(dots);
            QTRY_COMPARE(dots->property("page").toInt(), page);
            QVERIFY(UserInput::waitForStill(app.window()));
            QQuickItem *material = ItemTree::named(dots, "pageDotsMaterial");
            QVERIFY(material && material->isVisible());
            // The material must hold a blurred copy, taken from exactly one backdrop, the page
            // picture.
            QVERIFY(material->property("blurred").value<QQuickItem *>());
            const auto backdrops = QQmlProperty(material, "backdrops").read().value<QQmlListReference>();
            QCOMPARE(backdrops.count(), 1);
            QCOMPARE(backdrops.at(0), app.item("pagePicture"));
            const QImage drawn = app.window()->grabWindow();
            QVERIFY(app.snapshot(fileName(QStringLiteral("page-dots-%1").arg(page + 1), theme, ratio)));
            // Above the dots, inside the pill, the picture is soft.
            const QRectF pill = ItemTree::sceneRect(dots);
            // The strip starts 1 point below the pill's top and is 5 points high. It is inset by
            // half the pill's height at each end to stay clear of the rounded ends.
            const int sharpest = BrightnessSteps::in(drawn, QRectF(pill.left() + pill.height() / 2, pill.top() + 1,
                                                                   pill.width() - pill.height(), 5)).sharpestStep;
            // A brightness step above 8 between neighbouring pixels would mean the picture shows
            // through sharp, not blurred.
            QVERIFY2(sharpest <= 8, qPrintable(QString::number(sharpest)));
            if (page == 0)
                QVERIFY(tap(app.window(), app.item("whatsNewButton")));
        }
    }

    void snapshotsAtRatio2()
    {
        // The list names the four drawing tests. A returned message becomes this test's failure
        // text.
        const std::optional<QByteArray> failure = RatioTwoRun::failure(
            {"snapshots", "rowsAndTheirSeparators", "sheetsMeetTheBottomEdgeSquare", "pageDotsLieOnTheMaterial"});
        QVERIFY2(!failure, failure ? failure->constData() : "");
    }
};

QTEST_MAIN(TestSettingsSnapshots)

} // namespace tst_SettingsSnapshots

#include "tst_SettingsSnapshots.moc"
