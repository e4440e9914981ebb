// The answer as a list of laid-out rows draws what the answer view of
// stacked paragraphs draws, pixel for pixel, bands of tall texts included,
// and so does a list laid out and drawn ahead on the worker.

#include "formulo/AnswerLayouts.h"
#include "formulo/AnswerRows.h"
#include "support/ItemTree.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>
#include <QTest>

#include <memory>

namespace tst_MarkdownLaTeXList {

using namespace Formulo;

class TestMarkdownLaTeXList : public QObject
{
    Q_OBJECT

    QQmlEngine engine;
    QQuickWindow window;

    std::unique_ptr<QQuickItem> make(const QByteArray &qml, const QString &text)
    {
        QQmlComponent component(&engine);
        component.setData("import Formulo\n" + qml, QUrl());
        std::unique_ptr<QQuickItem> item(
            qobject_cast<QQuickItem *>(component.createWithInitialProperties({{"text", text}})));
        if (item)
            item->setParentItem(window.contentItem());
        return item;
    }

    static QString tallParagraph()
    {
        return QStringLiteral("A sentence that runs on and on, so that the paragraph needs many lines. ").repeated(20);
    }

private slots:
    void initTestCase()
    {
        window.resize(320, 2400);
        window.setColor(Qt::white);
        window.show();
    }

    void drawsAsTheStackedAnswerView_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("markdown") << QStringLiteral(
            "## Photosynthesis\nPlants turn **light** and *water* into glucose.\n\n1. Light\n2. Water\n\n"
            "- [x] read\n- [ ] answer\n\n> A quote,\n> over two lines.\n\n---\n\nThe end.");
        QTest::newRow("inline equations") << QStringLiteral(
            "The area is $A = \\pi r^2$, so with $r = \\frac{3}{2}$ we get $A \\approx 7.07$.\n\nNext.");
        QTest::newRow("display equations") << QStringLiteral(
            "$$x = \\frac{-b \\pm \\sqrt{b^2 - 4ac}}{2a}$$\nand\n\\[\\int_0^1 x^2\\,dx = \\frac{1}{3}\\]\n\nDone.");
        QTest::newRow("wide matrix") << QStringLiteral(
            "$$A = \\begin{pmatrix} 1 & 2 & 3 & 4 & 5 & 6 & 7 & 8 & 9 & 10 & 11 & 12 \\end{pmatrix}$$");
        QTest::newRow("tex error") << QStringLiteral("A typo: $\\fracc{1}{2}$ here.\n\n$$\\sqrt{x$$\n\nAfter.");
        QTest::newRow("table and code") << QStringLiteral(
            "| a | b |\n|:--|--:|\n| 1 | 2 |\n\n```\ncode line\n```\n\nIt prints `12`.");
        QTest::newRow("tall markdown paragraph in bands") << tallParagraph() + QStringLiteral("\n\nAfter it.");
        QTest::newRow("tall typeset paragraph in bands")
            << QStringLiteral("Before.\n\n") + tallParagraph() + QStringLiteral(" So $x^2 = 4$.");
    }

    void drawsAsTheStackedAnswerView()
    {
        QFETCH(QString, text);
        auto stacked = make("MarkdownLaTeX { width: 320 }", text);
        QVERIFY(stacked);
        const QImage expected = window.grabWindow();
        const qreal height = stacked->height();
        stacked.reset();

        auto listed = make("MarkdownLaTeXList { width: 320; height: 2400 }", text);
        QVERIFY(listed);
        auto *rows = listed->property("rows").value<AnswerRows *>();
        QVERIFY(rows && rows->ready());
        QCOMPARE(rows->contentHeight(), height);
        const QImage drawn = window.grabWindow();
        QVERIFY2(height > 0 && height < 2400, qPrintable(QString::number(height)));
        const QRect answer(0, 0, 320, qCeil(height));
        QCOMPARE(drawn.copy(answer), expected.copy(answer));

        // Laid out on the worker, its first rows drawn there too: the same pixels.
        const AnswerLayoutOptions options = rows->layoutOptions();
        listed.reset();
        // Its rows go too, and with them the layout: a layout still shown is
        // reused rather than made again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        engine.collectGarbage();
        QVERIFY(!AnswerLayouts::find(text, options));
        QObject context;
        bool prepared = false;
        AnswerLayouts::prepare(text, options, &context, [&prepared] { prepared = true; });
        QTRY_VERIFY_WITH_TIMEOUT(prepared, 60000);
        listed = make("MarkdownLaTeXList { width: 320; height: 2400 }", text);
        rows = listed->property("rows").value<AnswerRows *>();
        QVERIFY(rows && rows->ready());
        const AnswerRow *first = rows->data(rows->index(0), AnswerRows::AnswerRowRole).value<AnswerRowRef>().row();
        QVERIFY(first);
        const QImage drawnAhead = window.grabWindow();
        QCOMPARE(drawnAhead.copy(answer), expected.copy(answer));
        // The first row's pixels were the ones drawn ahead, and went with its first frame.
        if (first->text)
            QVERIFY(first->drawnAhead && !first->drawnAhead->take(QColor(Qt::black), window.devicePixelRatio()));
    }

    void tallTextsComeInBands()
    {
        auto listed = make("MarkdownLaTeXList { width: 320; height: 2400 }", tallParagraph());
        QVERIFY(listed);
        auto *rows = listed->property("rows").value<AnswerRows *>();
        QVERIFY(rows->contentHeight() > AnswerLayout::bandHeight);
        QCOMPARE(rows->count(), qCeil(rows->contentHeight() / AnswerLayout::bandHeight));
    }

    // A preview lays out no more than it shows.
    void rowsBelowTheMaximumHeightAreLeftOut()
    {
        const QString text = QStringLiteral("First.\n\n") + tallParagraph() + QStringLiteral("\n\nLast.\n\nAnd last.");
        auto listed = make("MarkdownLaTeXList { width: 320; height: 190; maxHeight: 190 }", text);
        QVERIFY(listed);
        auto *rows = listed->property("rows").value<AnswerRows *>();
        QCOMPARE(rows->count(), 2); // "First." and the first band of the tall paragraph
        QVERIFY(rows->contentHeight() >= 190);
    }

    // Rows drawn ahead that no view takes hold no more than a bound, and
    // give it back when their layouts go.
    void drawingAheadIsBounded()
    {
        AnswerLayoutOptions options;
        options.width = 320;
        options.fontSize = 17;
        const AnswerLayoutMetrics metrics = AnswerLayoutMetrics::of(options);
        const auto make = [&](int seed) {
            return AnswerLayout::make(tallParagraph() + QString::number(seed), options, metrics,
                                      QThread::currentThread(), true);
        };
        const auto bytesDrawnAhead = [](const AnswerLayout &layout) {
            qint64 bytes = 0;
            for (const AnswerRow &row : layout.rows()) {
                if (row.drawnAhead)
                    bytes += qint64(qCeil(row.extent() * qApp->devicePixelRatio())) * 320 * 4;
            }
            return bytes;
        };
        QList<std::shared_ptr<const AnswerLayout>> kept;
        qint64 held = 0;
        for (int seed = 0; seed < 1000; ++seed) {
            kept.append(make(seed));
            if (bytesDrawnAhead(*kept.last()) == 0)
                break;
            held += bytesDrawnAhead(*kept.last());
        }
        QVERIFY(kept.size() > 1);
        QCOMPARE(bytesDrawnAhead(*kept.last()), 0);
        QVERIFY(held <= DrawnAhead::maximumHeldBytes);
        kept.clear();
        QVERIFY(bytesDrawnAhead(*make(0)) > 0);
    }

    // Too long to lay out on the spot: laid out on the worker, its rows come
    // when it is done.
    void aLongAnswerIsLaidOutOnTheWorker()
    {
        const QString text = QStringLiteral("Paragraph with $y^2$ in it.\n\n").repeated(700)
                             + QStringLiteral("The last one.");
        QVERIFY(text.size() > AnswerRows::longestLaidOutOnTheSpot);
        auto listed = make("MarkdownLaTeXList { width: 320; height: 600 }", text);
        QVERIFY(listed);
        auto *rows = listed->property("rows").value<AnswerRows *>();
        QVERIFY(!rows->ready());
        QTRY_VERIFY_WITH_TIMEOUT(rows->ready(), 60000);
        QCOMPARE(rows->count(), 701);
    }

    // A table whose words cannot fit the list's width is dragged sideways to
    // its far columns; a right-to-left one is first shown from its right
    // end, where it starts. A text that fits has nothing to drag.
    void aWideTableIsDraggedSideways_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("wide table") << QStringLiteral(
            "Before the table.\n\n| Element | Symbol | Electronegativity | Configuration | Discovered |\n"
            "|---|---|---|---|---|\n| Hydrogen | H | 2.20 | one electron | Cavendish |\n\nAfter it.") << true << false;
        QTest::newRow("wide arabic table") << QStringLiteral(
            "| العنصر | الرمز | الكهرسلبية | التوزيع الإلكتروني | المكتشف |\n|---|---|---|---|---|\n"
            "| الهيدروجين | H | 2.20 | إلكترون واحد | كافنديش |") << true << true;
        QTest::newRow("narrow table") << QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |") << false << false;
    }
    void aWideTableIsDraggedSideways()
    {
        QFETCH(QString, text);
        QFETCH(bool, wide);
        QFETCH(bool, rightToLeft);
        auto listed = make("MarkdownLaTeXList { width: 320; height: 2400 }", text);
        QVERIFY(listed);
        QTRY_VERIFY(listed->property("count").toInt() > 0);
        const auto sideways = [&] {
            return ItemTree::allNamed(listed.get(), QStringLiteral("sidewaysRow"));
        };
        if (!wide) {
            QTest::qWait(50);
            QVERIFY(sideways().isEmpty());
            return;
        }
        QTRY_COMPARE(sideways().size(), 1);
        QQuickItem *row = sideways().first();
        const qreal far = row->property("contentWidth").toReal() - row->width();
        QVERIFY(far > 20);
        QTRY_COMPARE(row->property("contentX").toReal(), rightToLeft ? far : 0.0);
        const QImage before = window.grabWindow();
        // Dragged towards the table's end, in steps as a finger moves.
        const int direction = rightToLeft ? 1 : -1;
        const QPoint start = row->mapToScene(QPointF(rightToLeft ? 20 : 300, row->height() / 2)).toPoint();
        QTest::mousePress(&window, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 20; ++step) {
            QTest::mouseMove(&window, start + QPoint(direction * step * 14, 0));
            QTest::qWait(10);
        }
        QTest::mouseRelease(&window, Qt::LeftButton, {}, start + QPoint(direction * 280, 0));
        QTRY_VERIFY(qAbs(row->property("contentX").toReal() - (rightToLeft ? far : 0.0)) > 20);
        // The row draws its text where the drag took it.
        QCOMPARE(row->parentItem()->parentItem()->property("contentX"), row->property("contentX"));
        QTRY_VERIFY(window.grabWindow() != before);
    }

    // Asked again while a view shows it (the preview's Read more, then the
    // screen it opens), a long answer is not laid out a second time.
    void aLayoutKeptIsNotMadeAgain()
    {
        const QString text = QStringLiteral("Paragraph with $z^3$ in it.\n\n").repeated(300);
        AnswerLayoutOptions options;
        options.width = 300;
        options.fontSize = 17;
        QObject context;
        int prepared = 0;
        AnswerLayouts::prepare(text, options, &context, [&prepared] { ++prepared; });
        QTRY_COMPARE_WITH_TIMEOUT(prepared, 1, 60000);
        const std::shared_ptr<const AnswerLayout> shown = AnswerLayouts::find(text, options);
        QVERIFY(shown);
        AnswerLayouts::prepare(text, options, &context, [&prepared] { ++prepared; });
        QTRY_COMPARE_WITH_TIMEOUT(prepared, 2, 60000);
        QCOMPARE(AnswerLayouts::find(text, options), shown);
    }
};

QTEST_MAIN(TestMarkdownLaTeXList)

} // namespace tst_MarkdownLaTeXList

#include "tst_MarkdownLaTeXList.moc"
