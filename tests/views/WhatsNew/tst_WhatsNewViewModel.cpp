/*
 * Unit tests for the What's New view model, built on a StoragePublisher that starts at "0" and
 * records every value written to it. layoutFactor picks a scale from the content area's width and
 * height, and the rows pin each threshold on both sides. advance moves from the first page to the
 * tutor page; on the last page it emits dismissRequested instead of moving on, and writes nothing
 * to storage.
 */
#include "common/StoragePublisher.h"
#include "support/HostedServiceRecords.h"
#include "views/WhatsNew/WhatsNewViewModel.h"

#include <QSignalSpy>
#include <QTest>

namespace tst_WhatsNewViewModel {

class TestWhatsNewViewModel : public QObject
{
    Q_OBJECT

private slots:
    void layoutFactorFollowsTheContentArea_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("factor");
        // The rows trace the thresholds: width below 310 or height below 590 gives 0.85; otherwise
        // height from 590 up to below 728 gives 0.9, and 728 or more gives 1.0.
        QTest::newRow("narrow and tall") << 256.0 << 900.0 << 0.85;
        QTest::newRow("just narrow") << 309.9 << 728.0 << 0.85;
        QTest::newRow("short") << 329.0 << 589.9 << 0.85;
        QTest::newRow("exactly 590 high") << 310.0 << 590.0 << 0.9;
        QTest::newRow("just below 728") << 310.0 << 727.9 << 0.9;
        QTest::newRow("exactly 728 high") << 310.0 << 728.0 << 1.0;
        QTest::newRow("large") << 329.0 << 750.0 << 1.0;
    }
    void layoutFactorFollowsTheContentArea()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, factor);
        StoragePublisher<QString> storage(QStringLiteral("0"), [](const QString &) {});
        WhatsNewViewModel model(storage);
        QCOMPARE(model.layoutFactor(width, height), factor);
    }

    // Next, then Got it, which asks to close and stores nothing itself.
    void buttonWalksThePagesThenAsksToClose()
    {
        // Created before the model so its haptics are recorded here; the two advance calls should
        // leave two entries.
        HostedServiceRecords records;
        QStringList written;
        StoragePublisher<QString> storage(QStringLiteral("0"), [&](const QString &value) { written << value; });
        WhatsNewViewModel model(storage);
        QSignalSpy dismiss(&model, &WhatsNewViewModel::dismissRequested);
        QCOMPARE(model.currentIndex(), 0);
        QCOMPARE(model.buttonTitle(), QStringLiteral("Next"));
        QCOMPARE(model.picture(), QStringLiteral("WhatsNew/Home"));

        model.advance();
        QCOMPARE(model.page(), WhatsNewPage::tutor);
        QCOMPARE(model.currentIndex(), 1);
        QCOMPARE(model.buttonTitle(), QStringLiteral("Got it"));
        QCOMPARE(model.label(), QStringLiteral("Varlo AI Tutor"));
        QCOMPARE(dismiss.count(), 0);

        // On the last page advance stays on tutor and only emits dismissRequested; storing the
        // version is left to whoever handles that signal, so written stays empty.
        model.advance();
        QCOMPARE(model.page(), WhatsNewPage::tutor);
        QCOMPARE(dismiss.count(), 1);
        QVERIFY(written.isEmpty());
        QCOMPARE(records.read("haptics.jsonl").size(), 2);
    }
};

QTEST_MAIN(TestWhatsNewViewModel)

} // namespace tst_WhatsNewViewModel

#include "tst_WhatsNewViewModel.moc"
