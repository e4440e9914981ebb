// An answer's rows give their backing images up while out of sight, and
// paint again when scrolled back into view: long conversations and long
// answers hold pixels only for what shows.

#include "formulo/MathJax.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace tst_RowsOutOfSight {

class TestRowsOutOfSight : public QObject
{
    Q_OBJECT

    QQmlEngine engine;
    QQuickWindow window;

    // One frame as the window draws it on screen.
    void frame()
    {
        // The spy is attached before update() so the swap cannot be missed. wait() spins the event
        // loop for up to 5 s.
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        window.update();
        QVERIFY(swapped.wait(5000));
    }

    // Collects every QQuickPaintedItem under root, recursively, sorted by scene y. The first entry
    // is the top row and the last is the bottom row.
    static QList<QQuickPaintedItem *> paintedIn(QQuickItem *root)
    {
        QList<QQuickPaintedItem *> found;
        if (auto *painted = qobject_cast<QQuickPaintedItem *>(root))
            found.append(painted);
        for (QQuickItem *child : root->childItems())
            found.append(paintedIn(child));
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        return found;
    }

    // ItemHasContents is what the test reads as "holds a backing image"; without it the item gets
    // no scene-graph content.
    static bool holdsImage(QQuickItem *item) { return item->flags().testFlag(QQuickItem::ItemHasContents); }

    // Pixels of the item's area that differ from the white background.
    int inkOf(QQuickItem *item)
    {
        const QImage shown = window.grabWindow();
        const QRect area = item->mapRectToScene(item->boundingRect()).toAlignedRect().intersected(shown.rect());
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                ink += shown.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        }
        return ink;
    }

private slots:
    void initTestCase()
    {
        // The TeX rows need the shared MathJax, so the test stops here if it cannot be made.
        QVERIFY2(Formulo::MathJax::shared(), "MathJax could not be made");
        window.setColor(Qt::white);
        window.resize(300, 400);
        window.show();
        // Waiting for exposure makes sure frames are actually swapped, which `frame` relies on.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void rowsOutOfSightHoldNoImage_data()
    {
        QTest::addColumn<QString>("last");
        QTest::newRow("markdown") << QStringLiteral("The **last** paragraph.");
        QTest::newRow("inline tex") << QStringLiteral("The last one: $x^2 + y^2$.");
        QTest::newRow("display tex") << QStringLiteral("$$\\int_0^1 x\\,dx$$");
    }
    void rowsOutOfSightHoldNoImage()
    {
        QFETCH(QString, last);
        QString text;
        // Forty wrapping paragraphs make the content much taller than the 400 px Flickable, so the
        // last row starts out of sight.
        for (int i = 0; i < 40; ++i)
            text += QStringLiteral("Paragraph %1 of the answer, long enough to wrap once or twice here.\n\n").arg(i);
        text += last;

        QQmlComponent component(&engine);
        // contentHeight follows the body's height, so scrolling to contentHeight minus 400 brings
        // the last row to the bottom edge. The alias lets the initial properties set the body's
        // text.
        component.setData("import QtQuick\nimport Formulo\n"
                          "Flickable { width: 300; height: 400; contentHeight: body.height\n"
                          "  property alias text: body.text\n"
                          "  MarkdownLaTeX { id: body; width: 300 } }",
                          QUrl());
        std::unique_ptr<QQuickItem> view(
            qobject_cast<QQuickItem *>(component.createWithInitialProperties({{"text", text}})));
        QVERIFY2(view, qPrintable(component.errorString()));
        view->setParentItem(window.contentItem());
        // Two frames pass before the first check, so the rows have been laid out and painted at
        // least once.
        frame();
        frame();

        QList<QQuickPaintedItem *> painted = paintedIn(view.get());
        // More than 40 painted items means at least one per paragraph.
        QVERIFY(painted.size() > 40);
        QQuickPaintedItem *first = painted.first();
        QQuickPaintedItem *lastRow = painted.last();
        QVERIFY(holdsImage(first));
        QVERIFY(!holdsImage(lastRow));
        QVERIFY(inkOf(first) > 50);

        // Scrolls to the very end. One more frame must swap the roles: the last row gains an image
        // and the first one gives its image up.
        view->setProperty("contentY", view->property("contentHeight").toReal() - 400);
        frame();
        QVERIFY(holdsImage(lastRow));
        QVERIFY(!holdsImage(first));
        QVERIFY(inkOf(lastRow) > 50);
    }
};

QTEST_MAIN(TestRowsOutOfSight)

} // namespace tst_RowsOutOfSight

#include "tst_RowsOutOfSight.moc"
