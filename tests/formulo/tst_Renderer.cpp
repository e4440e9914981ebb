/*
 * Runs TeX through the whole equation path and checks each stage. Renderer parses text into
 * ComponentBlocks, typesets their equations with the shared MathJax, and stores each SVG record in
 * Cache::shared(). componentImage and cachedImage then draw those records as images scaled by a
 * font's x-height. The cache is shared by the whole process, so tests read its counts before
 * acting and check only the change. The tests also cover failures: a block that fails is returned
 * as parsed while the others render, and a failure is remembered under its cache key. Concurrent
 * calls and background rendering are tested last.
 */
#include "formulo/Cache.h"
#include "formulo/InlineText.h"
#include "formulo/MathJax.h"
#include "formulo/Parser.h"
#include "formulo/Renderer.h"
#include "formulo/src/DrawableSVG.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QSignalSpy>
#include <QTest>

#include <thread>

namespace tst_Renderer {

using namespace Formulo;

// Default font for drawing. The x-height of its UI font is the number of points per ex when SVG
// geometry becomes image size.
const Font bodyText = Font::textStyle(TextStyle::body);

// Flattens the blocks into their non-text components, in block order. Blocks holding only text add
// nothing, and an empty input gives an empty list.
QList<Component> equations(const QList<ComponentBlock> &blocks)
{
    QList<Component> found;
    for (const ComponentBlock &block : blocks) {
        for (const Component &component : block.components) {
            if (component.type != ComponentType::text)
                found.append(component);
        }
    }
    return found;
}

class TestRenderer : public QObject
{
    Q_OBJECT
private slots:
    // The shared MathJax must exist before any slot renders. A failure here stops the run at once
    // instead of failing every test on its own.
    void initTestCase() { QVERIFY2(MathJax::shared(), "MathJax could not be made"); }

    void packageListsFollowTheErrorMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("hasNoErrors");
        // The rendered mode adds two packages, noerrors and noundefined, so its list holds 30
        // entries against 28 for the other modes.
        QTest::newRow("rendered") << int(ErrorMode::rendered) << 30 << true;
        QTest::newRow("original") << int(ErrorMode::original) << 28 << false;
        QTest::newRow("error") << int(ErrorMode::error) << 28 << false;
    }
    void packageListsFollowTheErrorMode()
    {
        QFETCH(int, mode);
        QFETCH(int, count);
        QFETCH(bool, hasNoErrors);
        // The counts below hold for options made with the first flag set to true.
        const TeXInputOptions options = makeTeXOptions(true, ErrorMode(mode));
        QCOMPARE(options.packages.size(), count);
        QCOMPARE(options.packages.contains("noerrors"), hasNoErrors);
        QCOMPARE(options.packages.contains("noundefined"), hasNoErrors);
        // These two settings are checked in every mode, so they must not depend on the error mode.
        QVERIFY(options.processEscapes);
        QCOMPARE(options.maxBuffer, 5120);
    }

    void typesetsAnEquationWithSaneGeometry()
    {
        // Geometry is measured in ex. One inline ½ must be between 1 and 4 ex wide and between 2
        // and 4 ex tall. Its vertical alignment must be negative, because the image is shifted
        // down for the denominator under the baseline.
        const QList<Component> rendered = Renderer::renderComponents(
            {Component("\\frac{1}{2}", ComponentType::inlineEquation)}, makeTeXOptions(false, ErrorMode::original));
        QCOMPARE(rendered.size(), 1);
        QVERIFY(rendered[0].svg);
        const SVGGeometry geometry = rendered[0].svg->geometry;
        QVERIFY(geometry.width > 1 && geometry.width < 4);
        QVERIFY(geometry.height > 2 && geometry.height < 4);
        QVERIFY(geometry.verticalAlignment < 0);
        QCOMPARE(rendered[0].svg->errorText, std::nullopt);
    }

    void reportsTeXErrorsWithMathJaxText_data()
    {
        QTest::addColumn<QString>("tex");
        QTest::addColumn<int>("mode");
        QTest::addColumn<std::optional<QString>>("errorText");
        // Each expected error text is MathJax's own message. In rendered mode the noundefined
        // package draws the unknown command, so no error text is recorded.
        QTest::newRow("undefined") << "\\undefinedthing" << int(ErrorMode::original)
                                   << std::optional<QString>("Undefined control sequence \\undefinedthing");
        QTest::newRow("unbalanced") << "\\frac{1}{" << int(ErrorMode::error)
                                    << std::optional<QString>("Missing close brace");
        QTest::newRow("recursive macro") << "\\def\\r{\\r}\\r" << int(ErrorMode::original)
                                         << std::optional<QString>("MathJax maximum macro substitution count exceeded; is here a recursive macro call?");
        QTest::newRow("undefined drawn by noundefined") << "\\undefinedthing" << int(ErrorMode::rendered)
                                                        << std::optional<QString>();
    }
    void reportsTeXErrorsWithMathJaxText()
    {
        QFETCH(QString, tex);
        QFETCH(int, mode);
        QFETCH(std::optional<QString>, errorText);
        const TeXInputOptions options = makeTeXOptions(false, ErrorMode(mode));
        const Component component(tex, ComponentType::inlineEquation);
        // Earlier rows have already filled the shared cache, so only the difference from this
        // count is checked.
        const qsizetype before = Cache::shared().dataCacheCount();
        const QList<Component> first = Renderer::renderComponents({component}, options);
        QVERIFY(first[0].svg);
        QCOMPARE(first[0].svg->errorText, errorText);
        // A render that produced an error is still stored, as exactly one record.
        QCOMPARE(Cache::shared().dataCacheCount(), before + 1);
        // The second render is the cached record, error text included.
        QCOMPARE(Renderer::renderComponents({component}, options), first);
        // A second render with the same component and options adds no entry to the cache.
        QCOMPARE(Cache::shared().dataCacheCount(), before + 1);
    }

    void failedBlockStaysAsParsedAndTheNextRenders()
    {
        // A tag makes MathJax write a width of 100% and two style declarations.
        Renderer renderer("$$x \\tag{1}$$ then $y$");
        const QList<ComponentBlock> parsed = renderer.loadParsedBlocks(false, ParsingMode::onlyEquations);
        // The assertions below expect block 1 to be the tagged display equation and block 2 to
        // have $y$ as its second component.
        QCOMPARE(parsed.size(), 3);
        // Must be set before the render that logs the warning. If the text does not match exactly,
        // the message counts as unexpected.
        QTest::ignoreMessage(QtWarningMsg, "Error rendering block: ParsingError.missingGeometry");
        const QList<ComponentBlock> rendered =
            renderer.renderSync(parsed, bodyText, makeTeXOptions(false, ErrorMode::original));
        QCOMPARE(rendered.size(), 3);
        // The failed block is returned unchanged, with its old id.
        QCOMPARE(rendered[1], parsed[1]);
        // A block that rendered gets a new id, so it can be told apart from its parsed form.
        QVERIFY(rendered[2].id != parsed[2].id);
        QVERIFY(rendered[2].components[1].svg);
    }

    void deeplyNestedTeXFailsItsBlockOnly()
    {
        // Nesting 5000 braces deep makes MathJax fail with a RangeError, as the expected warning
        // shows.
        const QString nested = QString("{").repeated(5000) + "x" + QString("}").repeated(5000);
        // A pattern is used because only the start of the message is fixed.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error rendering block: RangeError"));
        Renderer renderer("$" + nested + "$\n$$z$$");
        const QList<ComponentBlock> parsed = renderer.loadParsedBlocks(false, ParsingMode::onlyEquations);
        const QList<ComponentBlock> rendered =
            renderer.renderSync(parsed, bodyText, makeTeXOptions(false, ErrorMode::original));
        // Only the deeply nested block stays as parsed; the $$z$$ block after it still typesets.
        QCOMPARE(rendered[0], parsed[0]);
        QVERIFY(rendered[1].components[0].svg);

        // Kept as failed: the next view of it fails the same way at once
        // instead of running MathJax into the same wall again.
        const SVGCacheKey key{nested, conversionOptions(ComponentType::inlineEquation),
                              makeTeXOptions(false, ErrorMode::original)};
        const std::optional<QString> failure = Cache::shared().conversionFailure(key);
        QVERIFY(failure && failure->startsWith("RangeError"));
        // A second render logs the stored failure text word for word.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Error rendering block: " + *failure));
        Renderer again("$" + nested + "$");
        const QList<ComponentBlock> reparsed = again.loadParsedBlocks(false, ParsingMode::onlyEquations);
        // Equality with the reparsed blocks shows that nothing was typeset on this second attempt.
        QCOMPARE(again.renderSync(reparsed, bodyText, makeTeXOptions(false, ErrorMode::original)), reparsed);
    }

    void textWithoutEquationsIsCachedAndRendersToFreshBlocks()
    {
        Renderer renderer("just words");
        const TeXInputOptions options = makeTeXOptions(false, ErrorMode::original);
        const QList<ComponentBlock> parsed = renderer.loadParsedBlocks(false, ParsingMode::onlyEquations);
        // Text with no equations counts as cached before any render, because there is nothing to
        // typeset.
        QVERIFY(renderer.isCached(parsed, bodyText, options));
        const QList<ComponentBlock> rendered = renderer.renderSync(parsed, bodyText, options);
        QCOMPARE(rendered.size(), 1);
        QCOMPARE(rendered[0].components, parsed[0].components);
        // Even with no equations, renderSync gives the block a fresh id.
        QVERIFY(rendered[0].id != parsed[0].id);
    }

    void parsesOnceWhateverTheLaterSettings()
    {
        // With the first flag true, the entity is decoded, so the leading text reads "a < ".
        Renderer renderer("a &lt; $b$");
        const QList<ComponentBlock> first = renderer.loadParsedBlocks(true, ParsingMode::onlyEquations);
        QCOMPARE(first[0].components[0].text, "a < ");
        // The parse is made once and kept, so later arguments to loadParsedBlocks do not change
        // the result.
        QCOMPARE(renderer.loadParsedBlocks(false, ParsingMode::all), first);
    }

    void cachesSVGsAndImagesByContent()
    {
        // The same TeX appears inline and as display, so the cache keys differ by equation type.
        Renderer renderer("$q_1$ and $$q_1$$");
        const TeXInputOptions options = makeTeXOptions(false, ErrorMode::original);
        const QList<ComponentBlock> parsed = renderer.loadParsedBlocks(false, ParsingMode::onlyEquations);
        QVERIFY(!renderer.isCached(parsed, bodyText, options));

        const qsizetype data = Cache::shared().dataCacheCount();
        const qsizetype images = Cache::shared().imageCacheCount();
        const QList<Component> rendered = equations(renderer.renderSync(parsed, bodyText, options));
        QCOMPARE(rendered.size(), 2);
        // Typesetting adds exactly two data records, one per equation type.
        QCOMPARE(Cache::shared().dataCacheCount(), data + 2); // inline and display differ

        const Font title = Font::textStyle(TextStyle::title);
        // The title font must have a larger x-height than body text, so its images are stored
        // under different keys.
        QVERIFY(xHeight(uiFont(title)) > xHeight(uiFont(bodyText)));
        for (const Component &component : rendered) {
            // Image size in points is geometry in ex times the x-height. For example, 2.79 ex at
            // an x-height of 7 gives about 19.5 points; a gap of up to one point is allowed for
            // rounding.
            const auto image = Renderer::componentImage(component, bodyText, ImageRenderingMode::templateImage);
            QVERIFY(image && !image->image.isNull());
            const qreal x = xHeight(uiFont(bodyText));
            QVERIFY(qAbs(image->size.width() - component.svg->geometry.width * x) < 1);
            QVERIFY(qAbs(image->size.height() - component.svg->geometry.height * x) < 1);
        }
        QVERIFY(renderer.isCached(parsed, bodyText, options));
        // isCached also needs images at the given font, so the title font is not yet cached.
        QVERIFY(!renderer.isCached(parsed, title, options));
        QVERIFY(Renderer::componentImage(rendered[0], title, ImageRenderingMode::original));
        // Three images: two equations at body size and one at title size. The data count is
        // unchanged, so drawing never typesets again.
        QCOMPARE(Cache::shared().imageCacheCount(), images + 3);
        QCOMPARE(Cache::shared().dataCacheCount(), data + 2);
    }

    void drawsTheEquationInk()
    {
        const QList<Component> rendered = Renderer::renderComponents(
            {Component("\\int_0^1 x\\,dx", ComponentType::texEquation)}, makeTeXOptions(false, ErrorMode::original));
        const auto image = Renderer::componentImage(rendered[0], bodyText, ImageRenderingMode::templateImage);
        QVERIFY(image);
        // Counts pixels that are more than half opaque. Fifty of them is a floor that shows the
        // integral was drawn.
        int inked = 0;
        for (int y = 0; y < image->image.height(); ++y) {
            for (int x = 0; x < image->image.width(); ++x)
                inked += qAlpha(image->image.pixel(x, y)) > 128 ? 1 : 0;
        }
        QVERIFY2(inked > 50, qPrintable(QString::number(inked)));
        // Saves the image for a person to inspect. The directory is made first because saving does
        // not create it.
        QDir().mkpath(QStringLiteral(VARLO_TEST_OUTPUT_DIR));
        image->image.save(QStringLiteral(VARLO_TEST_OUTPUT_DIR "/formulo-integral.png"));
    }

    void drawsStretchedDelimiters()
    {
        // MathJax draws tall bars in nested svg elements.
        QTest::failOnWarning(QRegularExpression("undefined"));
        const QList<Component> rendered = Renderer::renderComponents(
            {Component("\\begin{vmatrix} 1 \\\\ 2 \\\\ 3 \\end{vmatrix}", ComponentType::texEquation)},
            makeTeXOptions(false, ErrorMode::original));
        // The markup holds an svg element nested inside the outer one, with its own width
        // attribute.
        QVERIFY(rendered[0].svg->data.contains("<svg width="));
        const auto image = Renderer::componentImage(rendered[0], bodyText, ImageRenderingMode::templateImage);
        QVERIFY(image);
        const QImage &drawn = image->image;
        // Counts the rows that have ink in the left quarter, where the left bar is drawn. The bar
        // must span more than half the image height.
        int barHeight = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            bool inked = false;
            for (int x = 0; x < drawn.width() / 4; ++x)
                inked = inked || qAlpha(drawn.pixel(x, y)) > 128;
            barHeight += inked ? 1 : 0;
        }
        QVERIFY2(barHeight > drawn.height() / 2, qPrintable(QString::number(barHeight)));
        QDir().mkpath(QStringLiteral(VARLO_TEST_OUTPUT_DIR));
        drawn.save(QStringLiteral(VARLO_TEST_OUTPUT_DIR "/formulo-vmatrix.png"));
    }

    // The TeX decides an image's size: one that asks for an absurd image gets
    // none (and nothing is cached), and shows as an empty piece of its text.
    void equationImagesAreCappedInSize_data()
    {
        QTest::addColumn<QString>("tex");
        QTest::addColumn<bool>("drawn");
        // The first two rows exceed the size cap. The long thin rule is wide but small in bytes,
        // so it is drawn.
        QTest::newRow("a rule wider than any screen") << "\\rule{100000em}{1em}" << false;
        QTest::newRow("a square rule of a hundred megabytes") << "\\rule{400em}{400em}" << false;
        QTest::newRow("a long thin rule") << "\\rule{300em}{0.1em}" << true;
        QTest::newRow("a small rule") << "\\rule{2em}{1em}" << true;
    }
    void equationImagesAreCappedInSize()
    {
        QFETCH(QString, tex);
        QFETCH(bool, drawn);
        const QList<Component> rendered = Renderer::renderComponents(
            {Component("a ", ComponentType::text), Component(tex, ComponentType::inlineEquation)},
            makeTeXOptions(false, ErrorMode::original));
        // Typesetting succeeds without error in every row; only drawing is refused.
        QVERIFY(rendered[1].svg && !rendered[1].svg->errorText);
        const qsizetype imagesBefore = Cache::shared().imageCacheCount();
        const auto image = Renderer::componentImage(rendered[1], bodyText, ImageRenderingMode::templateImage);
        QCOMPARE(bool(image), drawn);
        // A refused image adds nothing to the image cache.
        QCOMPARE(Cache::shared().imageCacheCount(), imagesBefore + (drawn ? 1 : 0));
        if (image)
            QVERIFY(image->image.sizeInBytes() <= maximumEquationImageBytes);

        // An equation without an image adds no text, so the plain text is "a " whether or not the
        // equation was drawn.
        const QList<InlinePiece> pieces = InlineText::componentBlockText(
            ComponentBlock{QUuid::createUuid(), rendered},
            {bodyText, ImageRenderingMode::templateImage, ErrorMode::original, BlockMode::blockViews});
        QCOMPARE(InlineText::plainText(pieces), QStringLiteral("a "));
        QCOMPARE(std::count_if(pieces.begin(), pieces.end(), [](const InlinePiece &p) { return bool(p.image); }),
                 drawn ? 1 : 0);
    }

    // Drawing keeps recent parses: a record drawn again, at other sizes and
    // pixel ratios, gives the pixels of a fresh parse.
    void redrawsFromAKeptParseMatchAFreshParse_data()
    {
        QTest::addColumn<QString>("tex");
        QTest::newRow("fraction") << "\\frac{a+1}{b^2}";
        QTest::newRow("stretched delimiters") << "\\left(\\begin{matrix}1 & 2\\\\ 3 & 4\\end{matrix}\\right)";
        QTest::newRow("root and integral") << "\\int_0^1 \\sqrt{x}\\,dx";
    }
    void redrawsFromAKeptParseMatchAFreshParse()
    {
        QFETCH(QString, tex);
        const Component component = Renderer::renderComponents({Component(tex, ComponentType::texEquation)},
                                                               makeTeXOptions(false, ErrorMode::original))
                                        .first();
        QVERIFY(component.svg);
        const SVG &svg = *component.svg;
        // Pairs of x-height in points and device pixel ratio. After the first draw, each later
        // draw comes from the kept parse.
        for (const auto &[xHeight, scale] : {std::pair{7.0, 1.0}, {9.5, 2.0}, {8.0, 3.0}, {12.25, 1.0}}) {
            const std::optional<QImage> drawn = Renderer::cachedImage(svg, xHeight, scale);
            QVERIFY(drawn);
            const QSizeF points(svg.geometry.width * xHeight, svg.geometry.height * xHeight);
            // The fresh image repeats the drawing setup: same pixel size, format and pixel ratio,
            // a transparent fill, and antialiasing with smooth pixmap hints. Any difference in
            // these would break the exact pixel comparison below.
            QImage fresh(drawn->size(), QImage::Format_ARGB32_Premultiplied);
            fresh.setDevicePixelRatio(scale);
            fresh.fill(Qt::transparent);
            QPainter painter(&fresh);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            QSvgRenderer(drawableSVG(svg.data)).render(&painter, QRectF(QPointF(0, 0), points));
            painter.end();
            // The images must be equal pixel for pixel, and a failure names the x-height and
            // ratio.
            QVERIFY2(*drawn == fresh, qPrintable(QStringLiteral("x-height %1 at %2x").arg(xHeight).arg(scale)));
        }
    }

    void acceptsConcurrentCalls()
    {
        const TeXInputOptions options = makeTeXOptions(false, ErrorMode::original);
        // Each thread writes only its own slot. Both are joined before the results are read, so no
        // lock is needed.
        QList<Component> results[2];
        auto work = [&](int i) {
            QList<Component> components;
            for (int n = 0; n < 10; ++n)
                components.append(Component(QStringLiteral("t_{%1}^{%2}").arg(i).arg(n), ComponentType::inlineEquation));
            results[i] = Renderer::renderComponents(components, options);
        };
        std::thread first(work, 0);
        std::thread second(work, 1);
        first.join();
        second.join();
        for (const QList<Component> &result : results) {
            QCOMPARE(result.size(), 10);
            for (const Component &component : result)
                QVERIFY(component.svg && !component.svg->errorText);
        }
    }

    void rendersInTheBackgroundOnce()
    {
        Renderer renderer("$$\\sqrt{2}$$");
        QSignalSpy rendered(&renderer, &Renderer::renderedChanged);
        renderer.renderAsync(false, ParsingMode::onlyEquations, false, ErrorMode::original, bodyText, 1);
        // The first call starts a background render, and the second call, made while it runs, does
        // not start another.
        QVERIFY(renderer.isRendering());
        renderer.renderAsync(false, ParsingMode::onlyEquations, false, ErrorMode::original, bodyText, 1);
        // Waits up to 30 seconds for the signal.
        QVERIFY(rendered.wait(30000));
        QVERIFY(renderer.rendered());
        QVERIFY(!renderer.isRendering());
        QVERIFY(renderer.blocks().last().components[0].svg);
        renderer.renderAsync(false, ParsingMode::onlyEquations, false, ErrorMode::original, bodyText, 1);
        // Once rendered, the same call does not start rendering again. This is why the signal
        // fires only once across all three calls.
        QVERIFY(!renderer.isRendering());
        QCOMPARE(rendered.count(), 1);
    }
};

// QTEST_MAIN creates a full application object, which font and painting calls need.
QTEST_MAIN(TestRenderer)

} // namespace tst_Renderer

#include "tst_Renderer.moc"
