// How answer text looks where students see it, on the OpenGL scene graph at
// device pixel ratio 1 and 2: an equation takes the punctuation after it to
// the next line with it, and right-to-left Markdown keeps its markers,
// indents, quote bars and tables on the side its text starts from. The PNGs
// go to test-output/answers/.

#include "support/AnswerSnapshot.h"
#include "support/MarkdownGeometry.h"
#include "support/RatioScreens.h"
#include "support/RatioTwoRun.h"
#include "support/ScriptSamples.h"

#include "app/UiFont.h"
#include "formulo/AnswerLayout.h"
#include "formulo/InlineText.h"
#include "formulo/InlineTextLayout.h"
#include "formulo/MarkdownDocument.h"

#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

namespace tst_AnswerTextLooks {

using namespace Formulo;

constexpr int margin = 16; // around the answer in a snapshot
constexpr qreal fontSize = 17;

QString outputFile(const QString &name, qreal ratio)
{
    return QStringLiteral(VARLO_TEST_OUTPUT_DIR "/answers/%1@%2x.png").arg(name).arg(ratio);
}

// Pixels darker than the light scheme's background in a rectangle of points.
int inkIn(const QImage &image, const QRectF &points)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels =
        QRectF(points.topLeft() * ratio, points.size() * ratio).toAlignedRect().intersected(image.rect());
    int ink = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
    }
    return ink;
}

// Pixels that stand out from the background by more than `threshold` in a
// rectangle of points.
int inkOn(const QImage &image, const QRectF &points, const QColor &background, int threshold = 60)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels =
        QRectF(points.topLeft() * ratio, points.size() * ratio).toAlignedRect().intersected(image.rect());
    int ink = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int distance = qMax(qAbs(pixel.red() - background.red()),
                                      qMax(qAbs(pixel.green() - background.green()),
                                           qAbs(pixel.blue() - background.blue())));
            ink += distance > threshold ? 1 : 0;
        }
    }
    return ink;
}

// Closing marks that line breaking never lets start a line.
bool startsWithClosingMark(const QString &line)
{
    static const QString closing = QStringLiteral(".,;:!?)]}\u060C\u061B\u061F\u0964\u3001\u3002\uFF01\uFF09\uFF0C\uFF1A\uFF1B");
    return !line.isEmpty() && closing.contains(line.front());
}

// The pieces of a one-paragraph answer as the answer view composes them.
QList<InlinePiece> composed(const QString &text, const AnswerLayoutMetrics &metrics)
{
    Renderer renderer(text);
    const QList<ComponentBlock> blocks = Renderer::renderBlocks(
        renderer.loadParsedBlocks(false, ParsingMode::onlyEquations), makeTeXOptions(false, ErrorMode::original));
    return InlineText::componentBlockText(blocks.first(), {metrics.font, ImageRenderingMode::templateImage,
                                                           ErrorMode::original, BlockMode::blockViews,
                                                           metrics.imageScale});
}

class TestAnswerTextLooks : public QObject
{
    Q_OBJECT

public:
    // Before the application object: the screens are chosen when it is made.
    static void initMain() { ratioScreens = RatioScreens::install(); }

private:
    static inline bool ratioScreens = false;

private slots:
    void initTestCase()
    {
        QVERIFY(ratioScreens);
        UiFont::install();
        QDir().mkpath(QStringLiteral(VARLO_TEST_OUTPUT_DIR "/answers"));
    }

    // At a width where the comma after the equation just misses the first
    // line, the equation goes down with it: the first line ends before it.
    void equationTakesItsCommaToTheNextLine()
    {
        const QString text = QStringLiteral("So the area is $A = \\pi r^2$, so for a radius of 2 it is $4\\pi$.");
        const qreal ratio = RatioScreens::ratios().first();
        AnswerLayoutOptions options;
        options.fontSize = fontSize;
        const AnswerLayoutMetrics metrics = AnswerLayoutMetrics::of(options);
        const QList<InlinePiece> pieces = composed(text, metrics);
        QVERIFY(pieces.size() >= 2 && pieces[1].image);
        InlineTextLayout words({pieces[0]}, metrics.textFont);
        InlineTextLayout upToTheEquation(pieces.mid(0, 2), metrics.textFont);
        const int width = 2 * margin + qCeil(upToTheEquation.naturalWidth() + 0.5);

        const AnswerSnapshot snapshot = AnswerSnapshot::render(text, width, fontSize, AnswerSnapshot::Scheme::light);
        QVERIFY2(snapshot.warnings.isEmpty(), qPrintable(snapshot.warnings.join('\n')));
        QCOMPARE(snapshot.image.devicePixelRatio(), ratio);
        QVERIFY(snapshot.image.save(outputFile(QStringLiteral("equation-comma"), ratio)));

        InlineTextLayout laidOut(pieces, metrics.textFont, width - 2 * margin);
        laidOut.setWidth(width - 2 * margin);
        QVERIFY(laidOut.lines().size() >= 2);
        const InlineTextLayout::Line first = laidOut.lines().first();
        const QRectF afterTheWords(margin + words.naturalWidth() + 2, margin + first.top, width,
                                   first.bottom - first.top);
        QCOMPARE(inkIn(snapshot.image, afterTheWords), 0);
        QVERIFY(inkIn(snapshot.image, QRectF(margin, margin + first.top, words.naturalWidth(), first.bottom)) > 0);
        // The equation starts the second line.
        const InlineTextLayout::Line second = laidOut.lines()[1];
        QVERIFY(inkIn(snapshot.image, QRectF(margin, margin + second.top, pieces[1].image->size.width(),
                                             second.bottom - second.top))
                > 0);
    }

    // Each block in Arabic, Hebrew and English side by side, one PNG a block.
    void rightToLeftMarkdownSideBySide_data()
    {
        QTest::addColumn<QString>("construct");
        for (const char *construct : {"bullets", "numbers", "tasks", "nested", "quote", "table"})
            QTest::newRow(construct) << QString::fromLatin1(construct);
    }
    void rightToLeftMarkdownSideBySide()
    {
        QFETCH(QString, construct);
        const qreal ratio = RatioScreens::ratios().first();
        const int columnWidth = 260;
        const int contentWidth = columnWidth - 2 * margin;
        AnswerLayoutOptions options;
        options.fontSize = fontSize;
        const AnswerLayoutMetrics metrics = AnswerLayoutMetrics::of(options);

        QList<QImage> columns;
        for (const ScriptSamples::Sample &sample : ScriptSamples::markdownBlocks()) {
            if (construct != QLatin1String(sample.construct))
                continue;
            const AnswerSnapshot snapshot = AnswerSnapshot::render(sample.markdown, columnWidth, fontSize,
                                                                   AnswerSnapshot::Scheme::light);
            QVERIFY2(snapshot.warnings.isEmpty(), qPrintable(snapshot.warnings.join('\n')));
            const QImage &image = snapshot.image;
            QCOMPARE(image.devicePixelRatio(), ratio);
            columns.append(image);

            // Something stands against the edge the text starts from; a
            // table leaves the quarter at the other edge empty.
            const qreal quarter = contentWidth / 4.0;
            const qreal height = image.height() / ratio;
            const QRectF startQuarter(sample.rightToLeft ? margin + 3 * quarter : margin, 0, quarter, height);
            const QRectF endQuarter(sample.rightToLeft ? margin : margin + 3 * quarter, 0, quarter, height);
            QVERIFY2(inkIn(image, startQuarter) > 0, sample.script);
            if (construct == QLatin1String("table"))
                QVERIFY2(inkIn(image, endQuarter) == 0, sample.script);

            // Every marker is drawn inside the answer, between the edge the
            // text starts from and its item's text.
            MarkdownDocument::Style style;
            style.font = metrics.textFont;
            MarkdownDocument markdown(sample.markdown, style);
            markdown.setWidth(contentWidth);
            for (const MarkdownGeometry::ListItem &item : MarkdownGeometry::listItems(markdown.document())) {
                QVERIFY(item.marker.left() >= 0 && item.marker.right() <= contentWidth + 0.5);
                const QRectF hang = sample.rightToLeft
                                        ? QRectF(item.text.right(), item.text.top(), contentWidth - item.text.right(),
                                                 item.text.height())
                                        : QRectF(0, item.text.top(), item.text.left(), item.text.height());
                QVERIFY2(inkIn(image, hang.translated(margin, margin)) > 0, sample.script);
            }
            // A quote's bar stands against the edge its text starts from.
            if (construct == QLatin1String("quote")) {
                const qreal bar = fontSize * 0.5;
                const qreal rightEdge = margin + contentWidth - bar;
                const QRectF startEdge(sample.rightToLeft ? rightEdge : margin, margin, bar, fontSize);
                const QRectF endEdge(sample.rightToLeft ? margin : rightEdge, margin, bar, fontSize);
                QVERIFY2(inkIn(image, startEdge) > 0 && inkIn(image, endEdge) == 0, sample.script);
            }
        }
        QCOMPARE(columns.size(), 3);

        int height = 0;
        for (const QImage &column : std::as_const(columns))
            height = qMax(height, column.height());
        QImage sideBySide(columns.first().width() * 3, height, QImage::Format_RGB32);
        sideBySide.fill(Qt::white);
        QPainter painter(&sideBySide);
        for (qsizetype i = 0; i < columns.size(); ++i) {
            QImage column = columns[i];
            column.setDevicePixelRatio(1);
            painter.drawImage(QPoint(int(i) * column.width(), 0), column);
            painter.fillRect(QRect(int(i) * column.width(), 0, 1, height), Qt::lightGray);
        }
        painter.end();
        QVERIFY(sideBySide.save(outputFile(QStringLiteral("rtl-markdown-") + construct, ratio)));
    }

    // A code block or a quote a list item holds after a blank line stands
    // under the item's text, as far in as it, not at the answer's edge.
    void blocksOfAListItemStandUnderIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("fenced code") << QStringLiteral("- an item\n\n  ```\n  x = 1\n  ```") << false;
        QTest::newRow("indented code") << QStringLiteral("1. an item\n\n       x = 1") << false;
        QTest::newRow("quote") << QStringLiteral("- an item\n\n  > quoted") << false;
        QTest::newRow("arabic quote") << QStringLiteral("- بند\n\n  > مقتبس") << true;
        QTest::newRow("arabic code") << QStringLiteral("- بند\n\n  ```\n  x = 1\n  ```") << true;
    }
    void blocksOfAListItemStandUnderIt()
    {
        QFETCH(QString, text);
        QFETCH(bool, rightToLeft);
        const int width = 320;
        const AnswerSnapshot snapshot = AnswerSnapshot::render(text, width, fontSize, AnswerSnapshot::Scheme::light);
        QVERIFY2(snapshot.warnings.isEmpty(), qPrintable(snapshot.warnings.join('\n')));
        QVERIFY(snapshot.image.save(outputFile(QStringLiteral("list-item-blocks-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'),
                                               RatioScreens::ratios().first())));
        // Below the item's first line, nothing is drawn within an em of the
        // edge the text starts from: the box, the bar and the text are in.
        const qreal height = snapshot.image.height() / snapshot.image.devicePixelRatio();
        const qreal below = margin + 1.5 * fontSize;
        QVERIFY(height > below + fontSize);
        const QRectF startBand(rightToLeft ? width - margin - fontSize : margin, below, fontSize, height - below);
        const QRectF rest(margin, below, width - 2 * margin, height - below);
        QVERIFY(inkOn(snapshot.image, rest, Qt::white) > 0);
        QCOMPARE(inkOn(snapshot.image, startBand, Qt::white, 0), 0);
    }

    // Answers in every script a student writes in, as a card and as a bubble
    // that hugs its text, at phone widths and text sizes in both schemes:
    // every letter laid out is inked where it is laid out, inside the answer;
    // no letter is a missing-glyph box; no line starts with a closing mark.
    void everyScriptIsWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bubble");
        for (const ScriptSamples::Answer &answer : ScriptSamples::answers()) {
            QTest::addRow("%s card", answer.name) << answer.markdown << false;
            QTest::addRow("%s bubble", answer.name) << answer.markdown << true;
        }
    }
    void everyScriptIsWhole()
    {
        QFETCH(QString, text);
        QFETCH(bool, bubble);
        const qreal ratio = RatioScreens::ratios().first();
        for (const int width : {240, 330, 430}) {
            for (const qreal size : {17.0, 32.0}) {
                AnswerLayoutOptions options;
                options.fontSize = size;
                MarkdownDocument::Style style;
                style.font = AnswerLayoutMetrics::of(options).textFont;
                MarkdownDocument markdown(text, style);
                markdown.setWidth(width);
                // A bubble shows its text wrapped as it is at the width, in a
                // view as wide as its widest line.
                const qreal shownWidth = bubble ? qCeil(qMin<qreal>(width, markdown.laidOutWidth())) : width;
                markdown.setWidth(shownWidth);
                const QList<MarkdownGeometry::Glyph> glyphs = MarkdownGeometry::glyphs(markdown.document());
                QVERIFY(!glyphs.isEmpty());
                for (const MarkdownGeometry::Glyph &glyph : glyphs)
                    QVERIFY2(glyph.index != 0, qPrintable(QStringLiteral("a box in %1 %2").arg(glyph.family, glyph.style)));
                for (const QString &line : MarkdownGeometry::lines(markdown.document()))
                    QVERIFY2(!startsWithClosingMark(line), qPrintable(line));

                for (const AnswerSnapshot::Scheme scheme : {AnswerSnapshot::Scheme::light, AnswerSnapshot::Scheme::dark}) {
                    const AnswerSnapshot snapshot =
                        AnswerSnapshot::render(text, width + 2 * margin, size, scheme,
                                               bubble ? AnswerSnapshot::Fit::hug : AnswerSnapshot::Fit::fill);
                    // Qt says so when it first asks the app's Latin face for an
                    // Indic script, before it takes a face that has it; the
                    // letters themselves are checked below.
                    const QStringList warnings = snapshot.warnings.filter(
                        QRegularExpression(QStringLiteral("^(?!\\s*OpenType support missing for \"Inter\")")));
                    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
                    QCOMPARE(snapshot.image.devicePixelRatio(), ratio);
                    const QString where = QStringLiteral("%1 pt wide, %2 pt, %3").arg(width).arg(size).arg(AnswerSnapshot::name(scheme));
                    if (width == 240 || width == 430)
                        QVERIFY(snapshot.image.save(outputFile(
                            QStringLiteral("script-%1-%2-%3-%4").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')).arg(width).arg(size).arg(AnswerSnapshot::name(scheme)), ratio)));
                    for (const MarkdownGeometry::Glyph &glyph : glyphs) {
                        if (glyph.ink.width() < 0.5 || glyph.ink.height() < 0.5)
                            continue; // a blank
                        // Inside the answer: a slanted letter leans out a little.
                        QVERIFY2(glyph.ink.left() > -size / 4 && glyph.ink.right() < shownWidth + size / 4,
                                 qPrintable(where));
                        QVERIFY2(inkOn(snapshot.image, glyph.ink.translated(margin, margin),
                                       AnswerSnapshot::background(scheme)) > 0,
                                 qPrintable(QStringLiteral("no ink where a letter of %1 %2 is laid out at %3, %4")
                                                .arg(glyph.family, glyph.style).arg(glyph.ink.left()).arg(where)));
                    }
                }
            }
        }
    }

    // The looks above once more, drawn at device pixel ratio 2.
    void atRatio2()
    {
        const std::optional<QByteArray> failure = RatioTwoRun::failure(
            {"equationTakesItsCommaToTheNextLine", "rightToLeftMarkdownSideBySide", "blocksOfAListItemStandUnderIt",
             "everyScriptIsWhole"});
        QVERIFY2(!failure, failure ? failure->constData() : "");
    }
};

QTEST_MAIN(TestAnswerTextLooks)

} // namespace tst_AnswerTextLooks

#include "tst_AnswerTextLooks.moc"
