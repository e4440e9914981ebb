#include "support/AppHarness.h"
#include "support/ItemTree.h"

#include <QJSValue>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace tst_TaskPickerTiles {

// The square tiles of the task picker on phones of several widths: a title
// wraps, and one that still does not fit shrinks, never below half its
// size, inside its tile under the icon.
class TestTaskPickerTiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void titlesStayInsideTheirTiles_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("390 points") << 390;
        QTest::newRow("320 points") << 320;
    }
    void titlesStayInsideTheirTiles()
    {
        QFETCH(int, width);
        // The layout a tile does not show asks the catalogue for nothing.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Unknown image resource")));
        AppHarness app;
        QVERIFY(app.launchToTabs());
        app.window()->resize(width, 844);
        QQuickItem *picker = app.screen(QStringLiteral("typeHost"));
        QVERIFY(picker);
        QList<QQuickItem *> titles;
        // The six square tiles' titles; the wide tile shows its own.
        const auto shownTitles = [picker] {
            return ItemTree::all(picker, [](QQuickItem *item) {
                return item->objectName() == QStringLiteral("tileTitle") && item->isVisible();
            });
        };
        QTRY_COMPARE((titles = shownTitles()).size(), 6);
        for (QQuickItem *title : std::as_const(titles)) {
            const QString text = title->property("text").toString();
            QQuickItem *tile = title->parentItem()->parentItem();
            QQuickItem *icon = ItemTree::named(tile, QStringLiteral("tileIcon"));
            QTRY_COMPARE(qRound(tile->width()), qRound((width - 48 - 16) / 3.0));
            const qreal textHeight = title->property("contentHeight").toReal();
            const QRectF shown = title->mapRectToItem(tile, QRectF(0, title->height() - textHeight, title->width(), textHeight));
            QVERIFY2(shown.bottom() <= tile->height() - 8 + 0.5, qPrintable(text));
            QVERIFY2(shown.top() >= icon->mapRectToItem(tile, icon->boundingRect()).bottom(), qPrintable(text));
            const qreal size = title->property("fontInfo").value<QJSValue>().property(QStringLiteral("pixelSize")).toNumber();
            QVERIFY2(size >= 7.5 && size <= 15, qPrintable(QStringLiteral("%1 at %2 px").arg(text).arg(size)));
        }
    }
};

QTEST_MAIN(TestTaskPickerTiles)

} // namespace tst_TaskPickerTiles

#include "tst_TaskPickerTiles.moc"
