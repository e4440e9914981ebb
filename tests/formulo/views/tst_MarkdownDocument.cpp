/*
 * Tests for MarkdownDocument, which turns Markdown text into a QTextDocument in a given style,
 * lays it out at a width and paints it. The helpers at the top read results back: formatsOf and
 * blockHolding search the document's blocks, while topBand and barColumns paint into transparent
 * images and inspect the pixels. Each slot builds its own MarkdownDocument from style(), usually
 * calls setWidth before it reads any geometry, and then checks formats, frame structure, layout
 * rectangles or painted pixels. Data-driven slots pair a `_data` function with QFETCH of the same
 * columns. MarkdownGeometry supplies glyph and list-item rectangles, and ScriptSamples supplies
 * sample texts.
 */
#include "formulo/MarkdownDocument.h"

#include "support/MarkdownGeometry.h"
#include "support/ScriptSamples.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QtMath>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTest>

namespace tst_MarkdownDocument {

using namespace Formulo;

// Every test builds with this style, so 17 pixels is the body size that headingsAreLargerThanText
// compares against and the em that the side checks measure in; blue is the link colour that
// inlineStyles expects.
MarkdownDocument::Style style()
{
    QFont font;
    font.setPixelSize(17);
    return {font, Qt::black, Qt::blue, {}}; // code in the text's colour
}

// Walks every block in document order, which also passes through the blocks inside code frames and
// table cells, and keeps the format of each fragment whose text contains `text`; callers then read
// the first match.
QList<QTextCharFormat> formatsOf(const QTextDocument &document, const QString &text)
{
    QList<QTextCharFormat> formats;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A substring match, so a fragment whose text is longer than `text` still counts as
            // long as it contains it.
            if (it.fragment().text().contains(text))
                formats.append(it.fragment().charFormat());
        }
    }
    return formats;
}

// The band from the top down to `height`, as a view draws it.
QImage topBand(const MarkdownDocument &markdown, qreal width, qreal height)
{
    // Rounding up keeps a final partial pixel, and the transparent fill means only what draw
    // paints ends up with any alpha.
    QImage image(qCeil(width), qCeil(height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Two bands compared with == match only if every pixel from the top down to `height` is equal;
    // nothing laid out below `height` enters the comparison.
    markdown.draw(painter, 0, height);
    return image;
}

// Numbered so that no two sentences are alike, all in one paragraph with no newline; for example,
// a count of 2 gives "Sentence 1 … break. Sentence 2 … break. " with a trailing space.
QString sentences(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("Sentence %1 goes on about the question without a break. ").arg(i);
    return text;
}

// Columns of the page in which a quote's bar runs down from `top` to `bottom`.
QList<int> barColumns(const MarkdownDocument &markdown, qreal width, int top, int bottom)
{
    // Paints the whole laid-out height, so callers must call setWidth first for height() and the
    // bar positions to mean anything.
    QImage image(qCeil(width), qCeil(markdown.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    markdown.draw(painter);
    painter.end();
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        bool bar = true;
        // A column counts only if every row from `top` to `bottom - 1` has alpha strictly between
        // 40 and 120: semi-transparent paint, which rules out both empty background and opaque
        // glyph pixels; one gap anywhere drops the column.
        for (int y = top; y < bottom && bar; ++y) {
            const int alpha = qAlpha(image.pixel(x, y));
            bar = alpha > 40 && alpha < 120;
        }
        if (bar)
            columns.append(x);
    }
    return columns;
}

// Needs the block's whole text to match exactly, returns the first such block in document order,
// and returns an invalid block when none matches.
QTextBlock blockHolding(const QTextDocument &document, const QString &text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text() == text)
            return block;
    }
    return {};
}

// Each slot makes its own documents, so no state passes from one slot to the next.
class TestMarkdownDocument : public QObject
{
    Q_OBJECT
private slots:
    // An answer never makes the app fetch anything or run its markup.
    void imagesShowTheirAltTextAndHtmlShowsAsText()
    {
        // Mixes a Markdown image, inline raw HTML and a block of raw HTML; all three must come out
        // as plain text.
        MarkdownDocument markdown("![a cell](https://example.org/cell.png) <img src=\"x.png\"> "
                                  "<script>alert(1)</script>\n\n<div>block</div>",
                                  style());
        const QTextDocument &document = markdown.document();
        const QString text = document.toPlainText();
        QVERIFY(text.contains("a cell"));
        QVERIFY(text.contains("<img src=\"x.png\">"));
        QVERIFY(text.contains("<script>alert(1)</script>"));
        QVERIFY(text.contains("<div>block</div>"));
        QVERIFY(!text.contains("cell.png"));
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                // No fragment may be an image or an anchor, so neither the image syntax nor the
                // HTML produces anything to load or follow.
                QVERIFY(!it.fragment().charFormat().isImageFormat());
                QVERIFY(!it.fragment().charFormat().isAnchor());
            }
        }
    }

    void inlineStyles()
    {
        MarkdownDocument markdown("**bold** *italic* ~~gone~~ `code` [link](https://example.org) "
                                  "www.example.com",
                                  style());
        const QTextDocument &document = markdown.document();
        QCOMPARE(formatsOf(document, "bold").first().fontWeight(), int(QFont::Bold));
        QVERIFY(formatsOf(document, "italic").first().fontItalic());
        QVERIFY(formatsOf(document, "gone").first().fontStrikeOut());
        const QTextCharFormat code = formatsOf(document, "code").first();
        QVERIFY(code.fontFixedPitch());
        // The code span takes its colour from the body text, so its background is the only thing
        // that sets it apart.
        QVERIFY(code.background().style() != Qt::NoBrush);
        const QTextCharFormat link = formatsOf(document, "link").first();
        QCOMPARE(link.anchorHref(), "https://example.org");
        QCOMPARE(link.foreground().color(), QColor(Qt::blue));
        QCOMPARE(formatsOf(document, "www.example.com").first().anchorHref(), "http://www.example.com");
    }

    void headingsAreLargerThanText()
    {
        MarkdownDocument markdown("# Title\n\nbody", style());
        // QFontInfo reports the pixel size of the font actually matched, rather than only what the
        // format requested.
        const int title = QFontInfo(formatsOf(markdown.document(), "Title").first().font()).pixelSize();
        QVERIFY(title > 17);
        QCOMPARE(QFontInfo(formatsOf(markdown.document(), "body").first().font()).pixelSize(), 17);
    }

    void listsKeepTheirMarkersAndNumbers()
    {
        // Covers an ordered list that starts at 3, a bullet list and a task list with one checked
        // and one unchecked item.
        MarkdownDocument markdown("3. third\n4. fourth\n\n- dot\n\n- [x] done\n- [ ] todo", style());
        const QString text = markdown.document().toPlainText();
        // Markers are real text followed by an en space (U+2002), and the source numbers stay as
        // written, so 3 and 4 rather than 1 and 2.
        QVERIFY2(text.contains("3.\u2002third") && text.contains("4.\u2002fourth"), qPrintable(text));
        QVERIFY(text.contains("\u2022\u2002dot"));
        // The check items use the ballot-box characters U+2611 (checked) and U+2610 (empty) as
        // their markers.
        QVERIFY(text.contains("\u2611\u2002done") && text.contains("\u2610\u2002todo"));
    }

    void codeBlocksAndTablesAreBoxed()
    {
        MarkdownDocument markdown("```\nx = 1\ny = 2\n```\n\n| a | b |\n|---|--:|\n| 1 | 2 |\n| 3 | 4 |", style());
        const QList<QTextFrame *> frames = markdown.document().rootFrame()->childFrames();
        // Exactly two child frames, in source order: the code block's frame first and the table
        // second.
        QCOMPARE(frames.size(), 2);
        QVERIFY(frames[0]->frameFormat().background().style() != Qt::NoBrush);
        const auto *table = qobject_cast<QTextTable *>(frames[1]);
        QVERIFY(table);
        // Three rows, the header plus two body rows; the delimiter row does not become a row.
        QCOMPARE(table->rows(), 3);
        QCOMPARE(table->columns(), 2);
        QVERIFY(table->format().border() > 0);
        QCOMPARE(table->cellAt(0, 0).firstCursorPosition().block().text(), "a");
        // Cell (2, 1) holds "4", which sits under the "--:" marker and so must be right-aligned.
        QCOMPARE(table->cellAt(2, 1).firstCursorPosition().block().blockFormat().alignment() & Qt::AlignRight,
                 Qt::AlignRight);
        QVERIFY(formatsOf(markdown.document(), "x = 1").first().fontFixedPitch());
    }

    // Markers, indents, quote bars and tables stand on the side a block's
    // text starts from: the right for Arabic and Hebrew, inside the page.
    void blocksStandOnTheSideTheirTextStartsFrom_data()
    {
        QTest::addColumn<QString>("construct");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("text");
        // Each row is named by construct and script, for example a construct name followed by the
        // script's name.
        for (const ScriptSamples::Sample &sample : ScriptSamples::markdownBlocks())
            QTest::addRow("%s %s", sample.construct, sample.script)
                << QString::fromLatin1(sample.construct) << sample.rightToLeft << sample.markdown;
    }
    void blocksStandOnTheSideTheirTextStartsFrom()
    {
        QFETCH(QString, construct);
        QFETCH(bool, rightToLeft);
        QFETCH(QString, text);
        const qreal width = 300;
        MarkdownDocument markdown(text, style());
        markdown.setWidth(width);
        const QTextDocument &document = markdown.document();
        // How far from the edge the text starts from.
        const auto fromStart = [&](const QRectF &rect) { return rightToLeft ? width - rect.right() : rect.left(); };
        const qreal em = 17;

        if (construct == "quote") {
            const QRectF quote = document.documentLayout()->blockBoundingRect(document.begin());
            // The first block's rectangle is trimmed by one pixel at the top and one at the
            // bottom, so that rounding at the ends of the bar cannot break the column test.
            const QList<int> bars = barColumns(markdown, width, qCeil(quote.top()) + 1, qFloor(quote.bottom()) - 1);
            QVERIFY(!bars.isEmpty());
            const QTextBlock quoted = document.begin();
            const QRectF firstLine = MarkdownGeometry::glyphsRect(document, quoted, 0, int(quoted.text().size()));
            for (const int x : bars) {
                // Every bar column must lie within one em of the start edge and on the start side
                // of the quoted text's glyphs.
                QVERIFY2(fromStart(QRectF(x, 0, 1, 1)) < em, qPrintable(QString::number(x)));
                QVERIFY(rightToLeft ? x >= firstLine.right() : x < firstLine.left());
            }
        } else if (construct == "table") {
            const auto *table = qobject_cast<QTextTable *>(document.rootFrame()->childFrames().value(0));
            QVERIFY(table);
            // Header names come from the first source line; "| a | b |" splits into " a " and " b
            // ", which are trimmed so they match the cells' block text.
            const QStringList header = text.section('\n', 0, 0).split('|', Qt::SkipEmptyParts);
            const QRectF first = document.documentLayout()->blockBoundingRect(
                blockHolding(document, header[0].trimmed()));
            const QRectF second = document.documentLayout()->blockBoundingRect(
                blockHolding(document, header[1].trimmed()));
            QVERIFY(!first.isEmpty() && !second.isEmpty());
            // Both header cells must lie within the page width.
            QVERIFY(first.left() >= 0 && second.left() >= 0 && first.right() <= width && second.right() <= width);
            // The first column nearest the start, the table against it.
            QVERIFY(fromStart(first) < fromStart(second));
            QVERIFY2(fromStart(first) < em, qPrintable(QString::number(fromStart(first))));
        } else {
            // Each list item comes with a marker rectangle and a text rectangle.
            const QList<MarkdownGeometry::ListItem> items = MarkdownGeometry::listItems(document);
            QVERIFY(items.size() >= 2);
            for (const MarkdownGeometry::ListItem &item : items) {
                QVERIFY(!item.marker.isEmpty());
                // Inside the page, before the item's text.
                QVERIFY2(item.marker.left() >= -0.5 && item.marker.right() <= width + 0.5,
                         qPrintable(QStringLiteral("%1..%2").arg(item.marker.left()).arg(item.marker.right())));
                QVERIFY(fromStart(item.marker) < fromStart(item.text));
            }
            for (qsizetype i = 1; i < items.size(); ++i) {
                // Nested items start further in; items of one list start together.
                if (construct == "nested")
                    QVERIFY(fromStart(items[i].text) > fromStart(items[i - 1].text) + em);
                else
                    QVERIFY(qAbs(fromStart(items[i].text) - fromStart(items[0].text)) < 1);
            }
        }
    }

    // The first letter with a direction decides, wherever it lies in Unicode.
    void paragraphTakesItsFirstStrongLettersDirection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rightToLeft");
        // Digits are neutral, so in "42 שלום abc" the Hebrew letter is the first with a direction
        // and the paragraph becomes right-to-left.
        QTest::newRow("latin") << "abc שלום" << false;
        QTest::newRow("hebrew after digits") << "42 שלום abc" << true;
        // Phoenician and mathematical italic letters each take two UTF-16 units, so the direction
        // must come from whole code points; the Phoenician text is right-to-left and the italic x
        // is left-to-right.
        QTest::newRow("phoenician, beyond the basic plane") << "𐤀𐤁 abc" << true;
        QTest::newRow("math italic, beyond the basic plane") << "𝑥 שלום" << false;
    }
    void paragraphTakesItsFirstStrongLettersDirection()
    {
        QFETCH(QString, text);
        QFETCH(bool, rightToLeft);
        MarkdownDocument markdown(text, style());
        // Only the first block's layout direction is checked.
        QCOMPARE(markdown.document().begin().blockFormat().layoutDirection(),
                 rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }

    void nothingTakesNoRoom()
    {
        // A lone newline has no visible content, so the laid-out height must stay under one pixel.
        MarkdownDocument markdown("\n", style());
        markdown.setWidth(300);
        QVERIFY(markdown.height() < 1);
    }

    // A preview lays out only what it shows of a long text, and shows it as
    // the whole text would.
    void keepsWhatIsSeen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("one long paragraph") << sentences(3000) << true;
        QTest::newRow("bold opened above the cut, closed far below")
            << QStringLiteral("Start **bold ") + sentences(3000) + QStringLiteral("end** after") << true;
        QTest::newRow("a long list") << QStringLiteral("- an item of the list\n").repeated(4000) << true;
        QTest::newRow("a short text stays whole") << sentences(20) << false;
        QTest::newRow("a long table stays whole")
            << QStringLiteral("| a | b |\n|---|---|\n") + QStringLiteral("| one cell | another |\n").repeated(3000)
            << false;
    }
    void keepsWhatIsSeen()
    {
        QFETCH(QString, text);
        QFETCH(bool, shortened);
        // A width of 306 and a band of 190 pixels, the same for every row.
        const qreal width = 306;
        const qreal seen = 190;
        MarkdownDocument whole(text, style());
        whole.setWidth(width);
        // seenDownTo is given the band height and may stop laying out text below it, while `whole`
        // lays out all of it.
        const std::unique_ptr<MarkdownDocument> kept = MarkdownDocument::seenDownTo(text, style(), width, seen);

        // The kept document must have fewer characters exactly when the row expects it to be cut;
        // the short text and the long table must stay whole.
        QCOMPARE(kept->document().characterCount() < whole.document().characterCount(), shortened);
        // Even when cut, it must still be at least as tall as the band.
        QVERIFY(kept->height() >= seen);
        // Pixel equality over the band: in the row where bold opens above the cut and closes far
        // below, the visible part must still come out bold.
        QCOMPARE(topBand(*kept, width, seen), topBand(whole, width, seen));
    }

    // A column's marker names the side its cells keep to, in either
    // direction, as a browser shows the same Markdown; without one, cells
    // start where their text does.
    void tableColumnsAlignAsTheirMarkersSay_data()
    {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("side"); // "left", "right" or "centre"
        for (const bool rightToLeft : {false, true}) {
            const char *direction = rightToLeft ? "rtl" : "ltr";
            QTest::addRow("%s :---", direction) << ":---" << rightToLeft << "left";
            QTest::addRow("%s ---:", direction) << "---:" << rightToLeft << "right";
            QTest::addRow("%s :---:", direction) << ":---:" << rightToLeft << "centre";
            // A bare "---" follows the text's direction: left for left-to-right text, right for
            // right-to-left.
            QTest::addRow("%s ---", direction) << "---" << rightToLeft << (rightToLeft ? "right" : "left");
        }
    }
    void tableColumnsAlignAsTheirMarkersSay()
    {
        QFETCH(QString, marker);
        QFETCH(bool, rightToLeft);
        QFETCH(QString, side);
        // The long heading makes the column much wider than the one-letter value, so any shift to
        // one side is easy to measure.
        const QString heading = rightToLeft ? QStringLiteral("عنوان العمود الطويل") : QStringLiteral("A long column heading");
        const QString value = rightToLeft ? QStringLiteral("ب") : QStringLiteral("b");
        MarkdownDocument markdown(QStringLiteral("| %1 |\n|%2|\n| %3 |").arg(heading, marker, value), style());
        markdown.setWidth(300);
        const QTextDocument &document = markdown.document();
        const QTextBlock cell = blockHolding(document, value);
        QVERIFY(cell.isValid());
        const QRectF column = document.documentLayout()->blockBoundingRect(cell);
        // The rectangle of the cell's single character, compared with the cell's block rectangle.
        const QRectF glyph = MarkdownGeometry::glyphsRect(document, cell, 0, 1);
        const qreal toLeft = glyph.left() - column.left();
        const qreal toRight = column.right() - glyph.right();
        QVERIFY2(column.width() > 3 * glyph.width(), qPrintable(QString::number(column.width())));
        // Gaps within 3 pixels of each other count as centred; otherwise the smaller gap names the
        // side, so gaps of 2 on the left and 150 on the right give "left".
        const QString found = qAbs(toLeft - toRight) < 3 ? "centre" : toLeft < toRight ? "left" : "right";
        QCOMPARE(found, side);
    }

    // Columns keep their words whole ("Colu/mn" and a broken Arabic word
    // lose their letters' shapes): a table whose words cannot fit the page
    // grows wider, to be dragged sideways; one that fits stays inside it.
    void tablesKeepTheirWordsWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("wider");
        const QString english = QStringLiteral("| Column | Another column | Measurement | Fourth column |\n|---|---|---|---|\n"
                                               "| Columnist | values go here | centimetres | x |");
        const QString arabic = QStringLiteral("| العمود | عمود آخر | القياسات | العمود الرابع |\n|---|---|---|---|\n"
                                              "| العمودي | قيم هنا | سنتيمترات | س |");
        QTest::newRow("english narrow") << english << 200.0 << true;
        QTest::newRow("arabic narrow") << arabic << 200.0 << true;
        QTest::newRow("english wraps between words") << english << 420.0 << false;
        // Arabic gets a narrower width than English for the same check, because its row is
        // expected to wrap only between words at 330.
        QTest::newRow("arabic wraps between words") << arabic << 330.0 << false;
        QTest::newRow("english fits") << english << 1000.0 << false;
    }
    void tablesKeepTheirWordsWhole()
    {
        QFETCH(QString, text);
        QFETCH(qreal, width);
        QFETCH(bool, wider);
        MarkdownDocument markdown(text, style());
        markdown.setWidth(width);
        const QTextDocument &document = markdown.document();
        const auto *table = qobject_cast<QTextTable *>(document.rootFrame()->childFrames().value(0));
        QVERIFY(table);
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextBlock block = table->cellAt(row, column).firstCursorPosition().block();
                const QTextLayout *layout = block.layout();
                // Every line except the last must end in whitespace, so any line break falls after
                // a space and never inside a word.
                for (int line = 0; line + 1 < layout->lineCount(); ++line) {
                    const QTextLine broken = layout->lineAt(line);
                    // textStart + textLength - 1 indexes the last character on the line within the
                    // block's text.
                    const QChar last = block.text().at(broken.textStart() + broken.textLength() - 1);
                    QVERIFY2(last.isSpace(), qPrintable(block.text()));
                }
            }
        }
        // The laid-out width may go more than half a pixel past the page only in the narrow rows.
        QCOMPARE(markdown.laidOutWidth() > width + 0.5, wider);
    }

    // One bar beside a quote from its first block down to its last, through
    // the room between its paragraphs and its code; one more a level in.
    void quotesDrawOneBarPerLevel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rightToLeft");
        // Two outer paragraphs and a code block, then a nested quote with two paragraphs, all
        // joined by blank quoted lines.
        QTest::newRow("english") << QStringLiteral("> First paragraph\n>\n> Second paragraph\n>\n> ```\n> code\n> ```\n>\n> > nested\n> >\n> > again")
                                 << false;
        QTest::newRow("arabic") << QStringLiteral("> الفقرة الأولى\n>\n> الفقرة الثانية\n>\n> ```\n> code\n> ```\n>\n> > متداخل\n> >\n> > مرة أخرى")
                                << true;
    }
    void quotesDrawOneBarPerLevel()
    {
        QFETCH(QString, text);
        QFETCH(bool, rightToLeft);
        const qreal width = 300;
        MarkdownDocument markdown(text, style());
        markdown.setWidth(width);
        const QTextDocument &document = markdown.document();
        QTextBlock last = document.lastBlock();
        // Trailing empty blocks are skipped, so `last` is the last block that holds text.
        while (last.isValid() && last.text().isEmpty())
            last = last.previous();
        const QRectF first = document.documentLayout()->blockBoundingRect(document.begin());
        // The block just above the last non-empty block is taken as where the nested quote starts.
        const QRectF nestedStart = document.documentLayout()->blockBoundingRect(last.previous());
        const QRectF end = document.documentLayout()->blockBoundingRect(last);
        // The quote must span more than 60 pixels, so the bar has to cross the gaps between
        // blocks, not just a single line.
        QVERIFY(end.bottom() > first.bottom() + 60);
        // The outer bar runs unbroken all the way down.
        const QList<int> outer = barColumns(markdown, width, qCeil(first.top()) + 1, qFloor(end.bottom()) - 1);
        QVERIFY(!outer.isEmpty());
        // The nested quote adds one bar further in, beside its own blocks only.
        const QList<int> both = barColumns(markdown, width, qCeil(nestedStart.top()) + 1, qFloor(end.bottom()) - 1);
        QList<int> added;
        for (int x : both) {
            if (!outer.contains(x))
                added.append(x);
        }
        QVERIFY(!added.isEmpty());
        // The added columns must span fewer than 6 pixels, a single bar rather than several.
        QVERIFY(added.last() - added.first() < 6); // one bar, not several
        // The nested bar lies further from the start edge than the outer one: to its left for
        // right-to-left text, to its right otherwise.
        QVERIFY(rightToLeft ? added.first() < outer.first() : added.first() > outer.last());
    }

    // Slanted words keep every letter, in the design their upright form
    // takes: where the italic face lacks a script, the upright face leans.
    void slantedWordsKeepTheirLetters_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("arabic") << QStringLiteral("شغّله");
        QTest::newRow("persian") << QStringLiteral("می‌خواهم");
        QTest::newRow("urdu") << QStringLiteral("پاکستان");
        QTest::newRow("hebrew") << QStringLiteral("שלום");
        QTest::newRow("cyrillic") << QStringLiteral("привет");
        QTest::newRow("greek") << QStringLiteral("γεια");
        QTest::newRow("hindi") << QStringLiteral("नमस्ते");
        QTest::newRow("thai") << QStringLiteral("สวัสดี");
        QTest::newRow("korean") << QStringLiteral("안녕하세요");
        QTest::newRow("chinese") << QStringLiteral("你好");
        QTest::newRow("latin") << QStringLiteral("hello");
    }
    void slantedWordsKeepTheirLetters()
    {
        QFETCH(QString, word);
        // Lays out at 300, returns the glyphs through `glyphs` and paints the full height, so both
        // the upright and the slanted versions are measured in the same way.
        const auto drawn = [](const QString &text, QList<MarkdownGeometry::Glyph> &glyphs) {
            MarkdownDocument markdown(text, style());
            markdown.setWidth(300);
            glyphs = MarkdownGeometry::glyphs(markdown.document());
            return topBand(markdown, 300, markdown.height());
        };
        QList<MarkdownGeometry::Glyph> upright;
        const QImage uprightImage = drawn(word, upright);
        QVERIFY(!upright.isEmpty());
        // Tries both italic and bold italic.
        for (const char *slanted : {"*%1*", "***%1***"}) {
            QList<MarkdownGeometry::Glyph> glyphs;
            const QImage image = drawn(QString::fromLatin1(slanted).arg(word), glyphs);
            QVERIFY(!glyphs.isEmpty());
            for (const MarkdownGeometry::Glyph &glyph : glyphs) {
                // Glyph index 0 is the font's missing-glyph box, so any such glyph means a letter
                // was lost.
                QVERIFY2(glyph.index != 0, qPrintable(QStringLiteral("a box in %1 %2").arg(glyph.family, glyph.style)));
                QCOMPARE(glyph.family, upright.first().family);
            }
            // The slanted image must differ from the upright one, which shows the slant was
            // actually applied.
            QVERIFY(image != uprightImage);
        }
    }

    void deepNestingStillShowsItsText()
    {
        // 5000 quote markers and 3000 asterisks; the text must survive and still take up height.
        MarkdownDocument markdown(QString(5000, '>') + " deep " + QString(3000, '*') + "x", style());
        markdown.setWidth(300);
        QVERIFY(markdown.document().toPlainText().contains("deep"));
        QVERIFY(markdown.height() > 0);
    }
};

// Generates main, which creates the application object that fonts and painting need and then runs
// each slot.
QTEST_MAIN(TestMarkdownDocument)

} // namespace tst_MarkdownDocument

#include "tst_MarkdownDocument.moc"
