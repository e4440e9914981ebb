/*
 * Tests the MarkdownLaTeX QML view by building it from inline QML inside a shown white window.
 * `make` creates each item, parents it to the window's content item and grabs one frame, so layout
 * has run before any size is read. `rowsOf` walks the item tree to collect the AnswerRowItem rows
 * in on-screen order. The tests check the rows' gaps, width and stacking, and the view's height.
 * They check the pixel colours the view draws. They also check that its contentWidth matches the
 * widest paragraph as measured by MarkdownView or LaTeX on its own.
 */
#include "formulo/AnswerRowItem.h"
#include "formulo/AnswerRows.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <memory>

namespace tst_MarkdownLaTeX {

using namespace Formulo;

class TestMarkdownLaTeX : public QObject
{
    Q_OBJECT

    QQmlEngine engine;
    QQuickWindow window;

    // Callers pass only the item's own QML, because the imports are prefixed here. If the
    // component fails, createWithInitialProperties gives null, and that comes back as an empty
    // pointer for the test's QVERIFY. The unique_ptr owns the item, so resetting it takes the item
    // out of the window.
    std::unique_ptr<QQuickItem> make(const QByteArray &qml, const QVariantMap &properties)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Formulo\n" + qml, QUrl());
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
        if (!item)
            return item;
        item->setParentItem(window.contentItem());
        // Grabbing the window renders a frame, which forces the view to lay out its rows before
        // the caller reads any geometry.
        window.grabWindow();
        return item;
    }

    std::unique_ptr<QQuickItem> answer(const QString &text)
    {
        // A width of 300 matches the window, so each row is expected to span the full 300.
        return make("MarkdownLaTeX { width: 300 }", {{"text", text}});
    }

    // The rows as built, top to bottom.
    static QList<AnswerRowItem *> rowsOf(QQuickItem *answer)
    {
        // Rows can sit at any depth, so the walk goes breadth first over every child. Sorting by
        // scene y then gives top-to-bottom order, whatever order the child lists hold.
        QList<AnswerRowItem *> rows;
        QList<QQuickItem *> items{answer};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeFirst();
            if (auto *row = qobject_cast<AnswerRowItem *>(item))
                rows.append(row);
            items.append(item->childItems());
        }
        std::sort(rows.begin(), rows.end(), [](const AnswerRowItem *a, const AnswerRowItem *b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        return rows;
    }

    // Counts pixels whose summed RGB distance from `color` is under 60, and ignores alpha. For
    // example, (230, 20, 10) against red (255, 0, 0) gives 25 + 20 + 10 = 55, so it counts;
    // anti-aliased edges near the colour are included.
    static int pixelsNear(const QImage &image, const QColor &color)
    {
        int near = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                near += qAbs(pixel.red() - color.red()) + qAbs(pixel.green() - color.green())
                                + qAbs(pixel.blue() - color.blue()) < 60 ? 1 : 0;
            }
        }
        return near;
    }

private slots:
    void initTestCase()
    {
        // A white background keeps the near-red and near-black counts free of stray matches.
        window.setColor(Qt::white);
        window.resize(300, 600);
        window.show();
    }

    // Paragraphs 8 points apart; a typeset one keeps 8 points of its own
    // below it, a Markdown one none.
    void paragraphsShowAsMarkdownOrTeX()
    {
        auto view = answer("An **intro**.\n\nThe root is $x = 2$.\n\nThat is all.");
        QVERIFY(view);
        const QList<AnswerRowItem *> rows = rowsOf(view.get());
        QCOMPARE(rows.size(), 3);
        // These are the expected (gapAbove, gapBelow) values per row. The first paragraph has
        // nothing above it, the typeset middle one has 8 above and 8 below, and the last has 8
        // above and nothing below.
        const QList<std::pair<qreal, qreal>> gaps{{0, 0}, {8, 8}, {8, 0}};
        qreal bottom = 0;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(std::pair(rows[i]->gapAbove(), rows[i]->gapBelow()), gaps[i]);
            QCOMPARE(rows[i]->width(), 300.0);
            // Each row must start exactly where the previous one ended, so the gaps live inside
            // the row heights, and the view's height must equal their sum.
            QCOMPARE(rows[i]->mapToItem(view.get(), QPointF()).y(), bottom);
            bottom += rows[i]->height();
        }
        QCOMPARE(view->height(), bottom);
    }

    void anEmptyAnswerShowsNothing()
    {
        // Only blank lines, so no paragraph comes out and the view collapses to zero height.
        auto view = answer("\n\n");
        QVERIFY(rowsOf(view.get()).isEmpty());
        QCOMPARE(view->height(), 0.0);
    }

    void markdownTakesTheFontSizeAndColour()
    {
        auto view = make("MarkdownLaTeX { width: 300; fontSize: 20; color: 'red'; text: 'Hi **there**' }", {});
        QVERIFY(view);
        // findChild searches the whole QObject subtree, not just the direct children.
        auto *rows = view->findChild<AnswerRows *>();
        QVERIFY(rows);
        QCOMPARE(rows->fontSize(), 20.0);
        QCOMPARE(rows->color(), QColor("red"));
        // The view sits at the content item's origin, so this crop covers exactly the drawn
        // answer.
        const QImage drawn = window.grabWindow().copy(0, 0, 300, qCeil(view->height()));
        QVERIFY(pixelsNear(drawn, Qt::red) > 20);
        // No near-black pixel at all shows that every run, including the bold one, took the given
        // colour rather than a default.
        QCOMPARE(pixelsNear(drawn, Qt::black), 0);
    }

    // Wrapped at `availableWidth`, the answer is as wide as the widest of
    // its paragraphs measured by the paragraph's own view.
    void hugsItsWidestParagraph_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("paragraphView");
        QTest::newRow("short markdown") << QStringLiteral("Hi **there**") << QByteArray("MarkdownView");
        QTest::newRow("wrapping markdown")
            << QStringLiteral("A longer sentence that has to wrap at least once in the bubble's width.")
            << QByteArray("MarkdownView");
        QTest::newRow("inline equation") << QStringLiteral("So $x = \\frac{1}{2}$.") << QByteArray("LaTeX");
        QTest::newRow("display equation") << QStringLiteral("$$\\int_0^1 x^2\\,dx$$") << QByteArray("LaTeX");
        QTest::newRow("display equation wider than the room")
            << QStringLiteral("$$\\begin{pmatrix} 1 & 2 & 3 & 4 & 5 & 6 & 7 & 8 & 9 & 10 & 11 & 12 \\end{pmatrix}$$")
            << QByteArray("LaTeX");
    }
    void hugsItsWidestParagraph()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, paragraphView);
        // LaTeX takes its source through `latex`, while MarkdownView takes it through `text`.
        const QString textProperty = paragraphView == "LaTeX" ? QStringLiteral("latex") : QStringLiteral("text");
        auto paragraph = make(paragraphView + " { availableWidth: 200; width: 200; fontSize: 17 }",
                              {{textProperty, text}});
        QVERIFY(paragraph);
        const qreal expected = paragraph->property("contentWidth").toReal();
        QVERIFY(expected > 0 && expected <= 200);
        // The lone paragraph is removed before the answer is built, so the two never share the
        // window.
        paragraph.reset();

        // Binding width to the ceiling of contentWidth makes the view hug its content. The
        // comparison then shows that contentWidth does not follow from the width it is given.
        auto view = make("MarkdownLaTeX { availableWidth: 200; width: Math.ceil(contentWidth) }", {{"text", text}});
        QVERIFY(view);
        QCOMPARE(view->property("contentWidth").toReal(), expected);
        // The width is the whole-pixel ceiling of a fractional width, for example 123.4 becomes
        // 124.
        QCOMPARE(view->width(), qCeil(expected));
    }
};

QTEST_MAIN(TestMarkdownLaTeX)

} // namespace tst_MarkdownLaTeX

#include "tst_MarkdownLaTeX.moc"
