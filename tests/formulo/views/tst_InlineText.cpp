/*
 * Tests how component blocks become inline pieces of text and images, and how InlineTextLayout
 * places those pieces on lines. Some tests typeset TeX through Renderer, which needs the shared
 * MathJax made in initTestCase. They then read the pieces back with InlineText::plainText and
 * check baseline offsets. Other tests build pieces by hand from text and plain images, lay them
 * out at a chosen width, and check line metrics, wrapping, bidirectional gaps and where
 * punctuation next to an equation breaks. Drawing tests paint onto a QImage and count dark or
 * opaque pixels to see where ink lands.
 */
#include "formulo/ComponentImagePainter.h"
#include "formulo/InlineText.h"
#include "formulo/InlineTextLayout.h"
#include "formulo/MathJax.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

namespace tst_InlineText {

using namespace Formulo;

// Both options() and the expected baseline offsets are built from this one body font, so the
// offsets compared in the tests agree only while both sides use it.
const Font body = Font::textStyle(TextStyle::body);

Component plain(const QString &text)
{
    // A text component holds only text and no svg, so it always stays text in the pieces.
    return Component(text, ComponentType::text);
}

Component typeset(const QString &tex, ComponentType type)
{
    // Typesets a single component with the TeX options (false, original) and returns the first
    // component of the result. Broken TeX still gives a component whose svg carries errorText, as
    // the test at 81 checks.
    return Renderer::renderComponents({Component(tex, type)}, makeTeXOptions(false, ErrorMode::original)).first();
}

InlineTextOptions options(ErrorMode errorMode, BlockMode blockMode = BlockMode::blockViews)
{
    // Template image rendering with the body font. Block mode defaults to blockViews unless a test
    // passes another mode.
    return {body, ImageRenderingMode::templateImage, errorMode, blockMode};
}

InlinePiece image(qreal width, qreal height, qreal offset)
{
    // The pixel size is rounded up with qCeil while the logical size keeps the exact value. For
    // example, width 20.5 gives a 21-pixel image that is still laid out as 20.5 wide.
    QImage picture(qCeil(width), qCeil(height), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    // The fields are empty text, the image, and the baseline offset. A negative offset lowers the
    // image: 30 high with offset -12 leaves 18 above the baseline and 12 below.
    return {{}, ComponentImage{picture, QSizeF(width, height), std::nullopt}, offset};
}

// An image that draws nothing: only the room it takes shows.
InlinePiece clearImage(qreal width, qreal height)
{
    // Transparent fill means any dark pixel found inside the image's rect must come from text
    // drawn there.
    QImage picture(qCeil(width), qCeil(height), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // Fixed offset -2 with original rendering mode. The width is the only thing the bidirectional
    // tests vary.
    return {{}, ComponentImage{picture, QSizeF(width, height), std::nullopt, ImageRenderingMode::original}, -2};
}

// Dark pixels of the drawn text inside a rectangle.
int darkPixelsIn(const QImage &canvas, const QRectF &rect)
{
    int ink = 0;
    // toAlignedRect rounds outward to whole pixels, and the intersection keeps pixel() inside the
    // canvas. For example, a strip starting at x = -16 is clipped to start at 0.
    const QRect pixels = rect.toAlignedRect().intersected(canvas.rect());
    // QRect's bottom() and right() are inclusive, hence the <= bounds.
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        // A pixel counts as ink when its gray level is below 128, so faint anti-aliased fringes
        // are ignored.
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ink += qGray(canvas.pixel(x, y)) < 128 ? 1 : 0;
    }
    return ink;
}

class TestInlineText : public QObject
{
    Q_OBJECT
private slots:
    // Every test that calls typeset, directly or through Renderer, depends on this shared MathJax
    // instance existing.
    void initTestCase() { QVERIFY2(MathJax::shared(), "MathJax could not be made"); }

    // With rendered mode the broken equation still appears as an image and only "a " stays text.
    // Original mode shows the TeX source in $ delimiters, and error mode puts the error message in
    // its place.
    void showsTeXErrorsAsTheErrorModeSays_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("image");
        QTest::addColumn<QString>("text");
        QTest::newRow("rendered") << int(ErrorMode::rendered) << true << "a ";
        QTest::newRow("original") << int(ErrorMode::original) << false << "a $\\fracc{1}{2}$";
        QTest::newRow("error") << int(ErrorMode::error) << false << "a Undefined control sequence \\fracc";
    }
    void showsTeXErrorsAsTheErrorModeSays()
    {
        QFETCH(int, mode);
        QFETCH(bool, image);
        QFETCH(QString, text);
        // \fracc is not a defined control sequence, so typesetting yields an svg that carries
        // errorText.
        const Component broken = typeset("\\fracc{1}{2}", ComponentType::inlineEquation);
        QVERIFY(broken.svg && broken.svg->errorText);
        // The block id plays no part in the pieces produced; any fresh uuid serves.
        const ComponentBlock block{QUuid::createUuid(), {plain("a "), broken}};

        const QList<InlinePiece> pieces = InlineText::componentBlockText(block, options(ErrorMode(mode)));
        QCOMPARE(InlineText::plainText(pieces), text);
        // Only rendered mode is expected to produce a piece with an image.
        QCOMPARE(std::any_of(pieces.begin(), pieces.end(), [](const auto &p) { return p.image.has_value(); }),
                 image);
    }

    void equationsWithoutSVGShowTheirTeX()
    {
        // Neither equation has been typeset, so both fall back to their TeX. The inline one is
        // wrapped in $…$ and the block one in \[…\].
        const ComponentBlock block{QUuid::createUuid(),
                                   {plain("x is "), Component("x^2", ComponentType::inlineEquation),
                                    plain(" and "), Component("y", ComponentType::blockEquation)}};
        const QList<InlinePiece> pieces = InlineText::componentBlockText(block, options(ErrorMode::original));
        QCOMPARE(InlineText::plainText(pieces), "x is $x^2$ and \\[y\\]");
    }

    void inlineImagesSitOnTheBaselineByTheirAlignment()
    {
        const Component fraction = typeset("\\frac{a}{b}", ComponentType::inlineEquation);
        // A fraction hangs below the baseline, so its alignment is negative and the offset checked
        // below is not trivially zero.
        QVERIFY(fraction.svg->geometry.verticalAlignment < 0);
        const QList<InlinePiece> pieces = InlineText::componentBlockText(
            {QUuid::createUuid(), {plain("so "), fraction}}, options(ErrorMode::original));
        QCOMPARE(pieces.size(), 2);
        QVERIFY(pieces[1].image);
        // The offset is the svg's vertical alignment scaled by the x-height of the body UI font.
        // For example, an alignment of -0.8 with a 7.5 x-height gives -6.
        QCOMPARE(pieces[1].baselineOffset, fraction.svg->geometry.verticalAlignment * xHeight(uiFont(body)));
    }

    // A lone display equation stands on its own line with no offset, unless
    // everything is forced inline, where it flows with its offset and text
    // loses its outer line breaks.
    void blockModesPlaceDisplayEquations()
    {
        // A sum with limits has a nonzero alignment, which lets the test tell "no offset" apart
        // from "its offset".
        const Component display = typeset("\\sum_{i=1}^n i", ComponentType::blockEquation);
        const qreal offset = display.svg->geometry.verticalAlignment * xHeight(uiFont(body));
        QVERIFY(offset != 0);
        // The text block ends with a newline and the block after the equation starts with one.
        const QList<ComponentBlock> blocks{{QUuid::createUuid(), {plain("Sum:\n")}},
                                           {QUuid::createUuid(), {display}},
                                           {QUuid::createUuid(), {plain("\nis known.")}}};

        const QList<InlinePiece> ownLines = InlineText::componentBlocksText(
            blocks, false, options(ErrorMode::original, BlockMode::blockText));
        // The blocks hold two newlines but the text has four, so the equation is set off on a line
        // of its own. Index 2 is the equation's piece here.
        QCOMPARE(InlineText::plainText(ownLines), "Sum:\n\n\n\nis known.");
        QCOMPARE(ownLines[2].baselineOffset, 0.0);

        const QList<InlinePiece> flowing = InlineText::componentBlocksText(
            blocks, true, options(ErrorMode::original, BlockMode::alwaysInline));
        QCOMPARE(InlineText::plainText(flowing), "Sum:is known.");
        QCOMPARE(flowing[1].baselineOffset, offset);

        // No blocks give no pieces.
        QVERIFY(InlineText::componentBlocksText({}, false, options(ErrorMode::original)).isEmpty());
    }

    void linesHoldTheirImagesAboveAndBelowTheBaseline()
    {
        QFont font;
        // A fixed pixel size keeps the metrics and the widths compared below stable.
        font.setPixelSize(17);
        const QFontMetricsF metrics(font);
        // 30 high, lowered by 12: 18 above the baseline, 12 below.
        InlineTextLayout layout({{"a ", {}, 0}, image(20, 30, -12), {" b", {}, 0}}, font);
        // With width -1 the tests expect everything on a single line.
        layout.setWidth(-1);
        QCOMPARE(layout.lines().size(), 1);
        const InlineTextLayout::Line line = layout.lines().first();
        // The line's ascent is the larger of the font's ascent and the 18 pixels the image rises
        // above the baseline.
        QCOMPARE(line.baseline - line.top, qMax<qreal>(metrics.ascent(), 18));
        QVERIFY(line.bottom - line.baseline >= 12);
        const QRectF placed = layout.images().first().rect;
        // Lowered by 12, the image's bottom sits exactly 12 below the baseline.
        QCOMPARE(placed.bottom(), line.baseline + 12);
        // The image lies after "a " and ends before the layout's natural width, so it sits between
        // the two words.
        QVERIFY(placed.left() > metrics.horizontalAdvance("a") && placed.right() < layout.naturalWidth());
    }

    void imagesWrapWithTheText()
    {
        QFont font;
        font.setPixelSize(17);
        QList<InlinePiece> pieces;
        // Six "word word " runs, each followed by a 40×20 image lowered by 4.
        for (int i = 0; i < 6; ++i) {
            pieces.append({"word word ", {}, 0});
            pieces.append(image(40, 20, -4));
        }
        InlineTextLayout layout(pieces, font);
        layout.setWidth(-1);
        QCOMPARE(layout.lines().size(), 1);
        // Height of the single unwrapped line, used below to show that wrapping added height.
        const qreal oneLine = layout.height();

        // A third of the natural width forces at least three lines. Each image must end within
        // that width, allowing 0.5 for rounding. The last image lying below the first shows that
        // images moved down with their text.
        layout.setWidth(layout.naturalWidth() / 3);
        QVERIFY(layout.lines().size() >= 3);
        QVERIFY(layout.height() > 2 * oneLine);
        for (const InlineTextLayout::PlacedImage &placed : layout.images())
            QVERIFY(placed.rect.right() <= layout.naturalWidth() / 3 + 0.5);
        QVERIFY(layout.images().last().rect.top() > layout.images().first().rect.bottom());
    }

    // Each image fills the gap the text leaves for it, in right-to-left runs
    // too, where the cursor before an image stands at its right edge.
    void imagesTakeTheGapLeftForThemInEitherDirection_data()
    {
        // Three texts: one before the first image, one between the images, and one after the
        // second.
        QTest::addColumn<QStringList>("texts"); // around and between two images
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QList<qreal>>("widths");
        const QStringList arabic{QStringLiteral("مساحة الدائرة "), QStringLiteral(" حيث "),
                                 QStringLiteral(" نصف القطر")};
        const QStringList hebrew{QStringLiteral("שטח העיגול "), QStringLiteral(" כאשר "),
                                 QStringLiteral(" הוא הרדיוס")};
        const QStringList latin{QStringLiteral("The area "), QStringLiteral(" of the دائرة is "),
                                QStringLiteral(" here")};
        // The wide widths are 30 and 44, and the narrow widths are 7 and 9. A row is named " wide"
        // only when its first width exceeds 10.
        for (const QList<qreal> &widths : {QList<qreal>{30, 44}, QList<qreal>{7, 9}}) {
            const QByteArray size = widths.first() > 10 ? " wide" : " narrow";
            QTest::newRow("arabic" + size) << arabic << true << widths;
            QTest::newRow("hebrew" + size) << hebrew << true << widths;
            QTest::newRow("left-to-right with an arabic word" + size) << latin << false << widths;
        }
    }
    void imagesTakeTheGapLeftForThemInEitherDirection()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, rightToLeft);
        QFETCH(QList<qreal>, widths);
        QFont font;
        font.setPixelSize(17);
        // Transparent images with plain text between them, so all ink on the canvas is glyphs.
        InlineTextLayout layout({{texts[0], {}, 0}, clearImage(widths[0], 14), {texts[1], {}, 0},
                                 clearImage(widths[1], 14), {texts[2], {}, 0}},
                                font);
        layout.setWidth(-1);
        QCOMPARE(layout.lines().size(), 1);
        QCOMPARE(layout.images().size(), 2);

        // Four spare pixels on each axis keep glyphs at the edges inside the canvas.
        QImage canvas(qCeil(layout.naturalWidth()) + 4, qCeil(layout.height()) + 4, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        // Black on white makes each glyph pixel dark for darkPixelsIn.
        layout.draw(painter, Qt::black);
        painter.end();

        const QRectF first = layout.images()[0].rect;
        const QRectF second = layout.images()[1].rect;
        QCOMPARE(first.width(), widths[0]);
        QCOMPARE(second.width(), widths[1]);
        // In a right-to-left run the first image lies to the right of the second.
        QCOMPARE(rightToLeft, first.left() > second.right());
        for (const QRectF &room : {first, second}) {
            QVERIFY(room.left() >= 0 && room.right() <= layout.naturalWidth() + 0.5);
            // Nothing drawn where the image goes, words right beside it.
            QCOMPARE(darkPixelsIn(canvas, room.adjusted(1, 0, -1, 0)), 0);
            const QRectF line(0, 0, canvas.width(), canvas.height());
            // A 16-pixel strip on each side of the image, over the full canvas height, must hold
            // ink, meaning words stand right beside the gap.
            QVERIFY(darkPixelsIn(canvas, QRectF(room.left() - 16, line.top(), 16, line.height())) > 0);
            QVERIFY(darkPixelsIn(canvas, QRectF(room.right(), line.top(), 16, line.height())) > 0);
        }
    }

    // Where an equation is followed by closing punctuation, or preceded by
    // opening punctuation, no line starts or ends between them: at a width
    // where the punctuation just misses the line, the equation moves to the
    // next line with it.
    void equationsKeepTheirPunctuationOnTheirLine_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("moved"); // how the equation's line starts; empty: it stays where it was
        // U+FFFC stands for the image in the text lineText returns, as the join at 297 expects.
        const QString equation(QChar::ObjectReplacementCharacter);
        const QString opening = QStringLiteral("(") + equation;
        // Closing marks glued to the equation: the equation is expected to start the second line.
        const QList<std::pair<const char *, QString>> closing{
            {"comma", ", so for a circle"},   {"full stop", ". So for a circle"},
            {"semicolon", "; so for a circle"}, {"colon", ": so for a circle"},
            {"exclamation mark", "! So it is"}, {"question mark", "? So it is"},
            {"slash", "/2 is half"},          {"spaced semicolon", " ; donc pour un cercle"}};
        for (const auto &[name, after] : closing)
            QTest::newRow(name) << QStringLiteral("The area is ") << after << equation;
        // Opening marks before the equation travel with it, so the second line starts with the
        // mark and then the equation.
        QTest::newRow("parentheses") << QStringLiteral("The area (") << QStringLiteral(") is known") << opening;
        QTest::newRow("brackets") << QStringLiteral("The area [") << QStringLiteral("] is known")
                                  << QStringLiteral("[") + equation;
        QTest::newRow("braces") << QStringLiteral("The set {") << QStringLiteral("} is known")
                                << QStringLiteral("{") + equation;
        QTest::newRow("parenthesis and comma") << QStringLiteral("The area (") << QStringLiteral("), so")
                                               << opening;
        QTest::newRow("arabic comma") << QStringLiteral("مساحة الدائرة ") << QStringLiteral("، إذن") << equation;
        QTest::newRow("arabic semicolon") << QStringLiteral("مساحة الدائرة ") << QStringLiteral("؛ إذن")
                                          << equation;
        QTest::newRow("arabic question mark") << QStringLiteral("هل المساحة ") << QStringLiteral("؟ نعم")
                                              << equation;
        QTest::newRow("hebrew full stop") << QStringLiteral("שטח העיגול ") << QStringLiteral(". לכן") << equation;
        // Marks the line breaking rules keep after a word stay after an equation too.
        const QList<std::pair<const char *, QString>> glued{
            {"percent", "% of it"},          {"degree", "° with the side"}, {"closing double quote", "” is it"},
            {"closing single quote", "’ is it"}, {"closing guillemet", "» is it"}, {"straight double quote", "\" is it"},
            {"straight single quote", "' is it"}, {"ellipsis", "… and so on"},  {"apostrophe s", "'s value"},
            {"hyphen", "-axis is"}};
        for (const auto &[name, after] : glued)
            QTest::newRow(name) << QStringLiteral("The value is ") << after << equation;
        // Vowel signs join their letters into fewer glyph clusters than characters.
        QTest::newRow("arabic with vowel signs, full stop") << QStringLiteral("ثُمَّ نَجِدُ وأخيرًا ")
                                                            << QStringLiteral(". وهكذا") << equation;
        QTest::newRow("arabic with vowel signs, comma") << QStringLiteral("مِنَ العَدَدِ ")
                                                        << QStringLiteral("، والزاوية") << equation;
        QTest::newRow("arabic with vowel signs, colon") << QStringLiteral("القِيمَةُ هِيَ ")
                                                        << QStringLiteral(": أي") << equation;
        // A space after the equation allows a break, so the equation stays on the first line
        // (moved is empty).
        QTest::newRow("no punctuation stays") << QStringLiteral("The area is ") << QStringLiteral(" so for")
                                              << QString();
        // An equation is a word of its own: the letters glued to it go with it.
        QTest::newRow("a suffix glued to it") << QStringLiteral("The area is ") << QStringLiteral("th part")
                                              << equation;
    }
    void equationsKeepTheirPunctuationOnTheirLine()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, moved);
        QFont font;
        font.setPixelSize(17);
        // The equation just fits at the end of the first line, what follows it does not.
        InlineTextLayout prefix({{before, {}, 0}, image(40, 20, -4)}, font);
        const qreal width = prefix.naturalWidth() + 0.5;
        // The width is given both to the constructor and again through setWidth before the lines
        // are read.
        InlineTextLayout layout({{before, {}, 0}, image(40, 20, -4), {after, {}, 0}}, font, width);
        layout.setWidth(width);

        QStringList lines;
        for (qsizetype i = 0; i < layout.lines().size(); ++i)
            lines.append(layout.lineText(i));
        // Joining the lines must give back the whole text, so nothing was lost or doubled by the
        // breaks.
        QCOMPARE(lines.join(QString()), before + QChar::ObjectReplacementCharacter + after);
        const QString closing = QStringLiteral(",.;:!?/)]}\u060C\u061B\u061F%°”’»\"'…-");
        for (const QString &line : lines) {
            const QString start = line.trimmed();
            // Each line, once trimmed, must be non-empty and must not open with a closing mark.
            QVERIFY2(!start.isEmpty() && !closing.contains(start.front()), qPrintable(lines.join('|')));
        }
        const auto holdsEquation = [](const QString &line) { return line.contains(QChar::ObjectReplacementCharacter); };
        // Index of the first line holding the equation, or the line count if none does, which then
        // fails the comparison.
        const qsizetype equationLine = std::find_if(lines.begin(), lines.end(), holdsEquation) - lines.begin();
        QCOMPARE(equationLine, moved.isEmpty() ? 0 : 1);
        if (!moved.isEmpty()) {
            QVERIFY2(lines[1].startsWith(moved), qPrintable(lines.join('|')));
            // The punctuation right after the equation stands on its line.
            const QString glued = after.left(after.indexOf(QRegularExpression(QStringLiteral("[^ ]"))) + 1);
            QVERIFY2(lines[1].contains(QChar::ObjectReplacementCharacter + glued), qPrintable(lines.join('|')));
        }
        // The image is drawn on the line that holds it.
        const InlineTextLayout::Line line = layout.lines()[equationLine];
        const QRectF placed = layout.images().first().rect;
        QVERIFY(placed.top() >= line.top && placed.bottom() <= line.bottom);
        QVERIFY(placed.left() >= -0.5 && placed.right() <= width + 0.5);
    }

    void templateImagesTakeTheForeground_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QColor>("ink");
        // In template mode the image takes the foreground colour passed to drawComponentImage
        // (white). In original mode it keeps its own black.
        QTest::newRow("template") << int(ImageRenderingMode::templateImage) << QColor(Qt::white);
        QTest::newRow("original") << int(ImageRenderingMode::original) << QColor(Qt::black);
    }
    void templateImagesTakeTheForeground()
    {
        QFETCH(int, mode);
        QFETCH(QColor, ink);
        // \rule draws a solid box, giving many fully opaque pixels to check.
        const Component equation = typeset("\\rule{2em}{1em}", ComponentType::texEquation);
        std::optional<ComponentImage> image = Renderer::componentImage(equation, body, ImageRenderingMode(mode));
        QVERIFY(image);
        QImage canvas(image->image.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        // White is the foreground passed to the draw call; only template mode should use it.
        drawComponentImage(painter, QRectF(QPointF(0, 0), canvas.size()), *image, Qt::white);
        painter.end();
        int solid = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const QColor pixel = canvas.pixelColor(x, y);
                // Only fully opaque pixels are compared, so anti-aliased edges with blended
                // colours are skipped.
                if (pixel.alpha() == 255) {
                    QCOMPARE(pixel, ink);
                    ++solid;
                }
            }
        }
        // More than ten solid pixels shows that the rule was actually drawn rather than the loop
        // passing over an empty canvas.
        QVERIFY(solid > 10);
    }

    void nothingToShowTakesNoRoom()
    {
        // A single empty text piece gives no lines and zero height even at width 200.
        InlineTextLayout layout({{"", {}, 0}}, QFont());
        layout.setWidth(200);
        QCOMPARE(layout.height(), 0.0);
        QVERIFY(layout.lines().isEmpty());
    }
};

QTEST_MAIN(TestInlineText)

} // namespace tst_InlineText

#include "tst_InlineText.moc"
