/*
 * Checks that each onboarding picture keeps its natural size in points at screen ratios 1 and 2,
 * and saves a snapshot of each page along the way. RatioScreens must be installed before the
 * application object exists, so initMain does it and initTestCase only checks the result.
 * picturesKeepTheirOwnSize runs once per ratio: it launches the app at that ratio, walks the first
 * three pages by Continue and measures the named items. atRatio2 runs the same test again through
 * RatioTwoRun and fails with whatever message that run gives back.
 */
#include "common/ImageResource.h"
#include "support/AppHarness.h"
#include "support/ItemTree.h"
#include "support/RatioScreens.h"
#include "support/RatioTwoRun.h"
#include "support/UserInput.h"

#include <QStandardPaths>
#include <QTest>

// The onboarding's pictures as a first launch draws them, at ratio 1 and 2.
namespace tst_OnboardingLooks {

// Launches a fresh application for each data row, so no page state carries over between ratios.
class TestOnboardingLooks : public QObject
{
    Q_OBJECT

public:
    // Before the application object: the screens are chosen when it is made.
    static void initMain() { ratioScreens = RatioScreens::install(); }

private:
    // Records whether installing the screens worked, so a failure shows up as a failing
    // initTestCase rather than as wrong sizes later.
    static inline bool ratioScreens = false;

private slots:
    void initTestCase()
    {
        QVERIFY(ratioScreens);
        // Points the writable standard locations at test folders, so the app finds no earlier
        // store and shows the onboarding as on a first launch.
        QStandardPaths::setTestModeEnabled(true);
    }

    // Each page's picture, and the scanning frame's parts, at their own size
    // in points however dense the screen.
    void picturesKeepTheirOwnSize_data()
    {
        QTest::addColumn<qreal>("ratio");
        // One row per ratio RatioScreens offers, named for example "@2x".
        for (const qreal ratio : RatioScreens::ratios())
            QTest::addRow("@%gx", ratio) << ratio;
    }
    void picturesKeepTheirOwnSize()
    {
        QFETCH(qreal, ratio);
        AppHarness app;
        QVERIFY(app.launch(ratio) && app.endSplash() && app.screen(QStringLiteral("onboardingHost")));
        // Confirms the window really got the requested ratio; otherwise a size match would prove
        // nothing about dense screens.
        QCOMPARE(app.window()->devicePixelRatio(), ratio);
        const struct
        {
            QString snapshot;
            QList<std::pair<QString, QString>> pictures;
        } pages[] = {
            {QStringLiteral("welcome"), {{QStringLiteral("welcomeLogo"), QStringLiteral("Onboarding/Logo")}}},
            {QStringLiteral("scan-math"),
             {{QStringLiteral("mathPicture"), QStringLiteral("Onboarding/Math")},
              {QStringLiteral("scanningBorder"), QStringLiteral("Onboarding/ScanningBorder")},
              {QStringLiteral("scanningFrame"), QStringLiteral("Onboarding/scanningFrame")}}},
            {QStringLiteral("scan-text"), {{QStringLiteral("writingPicture"), QStringLiteral("Onboarding/Writing")}}},
        };
        for (const auto &page : pages) {
            // Waits for page transitions to settle so sizes and snapshots are not taken
            // mid-animation.
            QVERIFY(UserInput::waitForStill(app.window()));
            for (const auto &[objectName, image] : page.pictures) {
                QQuickItem *picture = ItemTree::named(app.rootView(), objectName);
                QVERIFY2(picture, qPrintable(objectName));
                // Sizes are only final once the image has loaded; status 1 is Image.Ready.
                QTRY_COMPARE(picture->property("status").toInt(), 1 /* Image.Ready */);
                // Width and height are in points, so at ratio 2 a picture must still match its
                // natural size rather than double it.
                QCOMPARE(QSizeF(picture->width(), picture->height()), QSizeF(ImageResource(image).naturalSize()));
            }
            // The file name joins page and ratio, for example "onboarding-scan-math@2".
            QVERIFY(app.snapshot(QStringLiteral("onboarding-%1@%2").arg(page.snapshot).arg(ratio)));
            QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("continueButton"))));
        }
    }

    void atRatio2()
    {
        // An empty result means the ratio-2 run of picturesKeepTheirOwnSize passed; otherwise the
        // bytes are its failure text.
        const std::optional<QByteArray> failure = RatioTwoRun::failure({"picturesKeepTheirOwnSize"});
        QVERIFY2(!failure, failure ? failure->constData() : "");
    }
};

QTEST_MAIN(TestOnboardingLooks)

} // namespace tst_OnboardingLooks

#include "tst_OnboardingLooks.moc"
