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

    // The looks above once more, drawn at device pixel ratio 2.
    void atRatio2()
    {
        const std::optional<QByteArray> failure = RatioTwoRun::failure(
            {"equationTakesItsCommaToTheNextLine", "rightToLeftMarkdownSideBySide"});
        QVERIFY2(!failure, failure ? failure->constData() : "");
    }
};

QTEST_MAIN(TestAnswerTextLooks)

} // namespace tst_AnswerTextLooks

#include "tst_AnswerTextLooks.moc"
