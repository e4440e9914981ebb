/*
 * Lays out an answer's text ahead of showing it, as a flat list of AnswerRows that a view stacks.
 * AnswerLayoutBuilder splits the text into paragraphs, joining indented Markdown continuations to
 * the paragraph before them. It turns each paragraph into a Markdown document or typeset rows,
 * adds spacing and cuts tall text rows into bands. Once the rows reach maxHeight it stops and
 * marks the layout cut. Text rows keep their laid-out text as a TextDrawing moved to the owner
 * thread, and some are also drawn ahead into images whose bytes count against one process-wide
 * total.
 */
#include "formulo/AnswerLayout.h"

#include "formulo/BlockRows.h"
#include "formulo/BrenkParser.h"
#include "formulo/ComponentImagePainter.h"
#include "formulo/InlineText.h"
#include "formulo/InlineTextLayout.h"
#include "formulo/MarkdownDocument.h"
#include "formulo/ViewFont.h"

#include "InlineTextRows.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QtMath>

#include <atomic>
#include <limits>

namespace Formulo {

namespace {

// As the answer view stacks them: 8 points between paragraphs, 8 more below
// a typeset one, 4 between the rows of a typeset paragraph.
constexpr qreal paragraphSpacing = 8;
constexpr qreal typesetPadding = 8;
constexpr qreal blockRowSpacing = 4;

// Draws a laid-out Markdown paragraph. The foreground passed in is ignored, because the document's
// colours were fixed by its style when it was built.
class MarkdownDrawing : public TextDrawing
{
public:
    explicit MarkdownDrawing(std::unique_ptr<MarkdownDocument> document) : document(std::move(document)) {}
    void draw(QPainter &painter, const QColor &, qreal top, qreal bottom) const override
    {
        document->draw(painter, top, bottom);
    }

private:
    std::unique_ptr<MarkdownDocument> document;
};

// Passes the foreground on, so an inline row's colour is chosen when it is drawn.
class InlineDrawing : public TextDrawing
{
public:
    explicit InlineDrawing(std::unique_ptr<InlineTextLayout> layout) : layout(std::move(layout)) {}
    void draw(QPainter &painter, const QColor &foreground, qreal top, qreal bottom) const override
    {
        layout->draw(painter, foreground, top, bottom);
    }

private:
    std::unique_ptr<InlineTextLayout> layout;
};

// The size a plain Text item takes, wrapped at `width` in `font`: its
// height wrapped, its width the text's unwrapped, as far as `width` allows.
QSizeF plainTextSize(const QString &text, const QFont &font, qreal width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    // A word wider than the line breaks anywhere, so no wrapped line goes past width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    qreal natural = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    // Unwrapped, as the item's implicit width.
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        natural = qMax(natural, line.naturalTextWidth());
    layout.endLayout();
    // As a Text item sizes itself: whole points.
    return {qMin<qreal>(qCeil(natural), width), qreal(qCeil(height))};
}

// A Markdown paragraph indented under the one before it continues it (a
// list item's code, quote or next paragraph after a blank line): shown in
// one document with it, it stands under its item, not at the edge.
QList<BrenkParser::Block> withContinuations(const QList<BrenkParser::Block> &paragraphs)
{
    // Matches any leading newlines followed by a space or tab. A paragraph that starts with blank
    // lines and then an indent matches; one that starts with a letter does not.
    static const QRegularExpression indented(QStringLiteral("^\\n*[ \\t]"));
    QList<BrenkParser::Block> joined;
    for (const BrenkParser::Block &paragraph : paragraphs) {
        // Both paragraphs must be Markdown, so a typeset paragraph in between ends the chain. Each
        // continuation is added to the last joined paragraph, so several indented ones in a row
        // all join the same one, each after a blank line.
        if (!joined.isEmpty() && paragraph.type == BrenkParser::Block::Style::markdown
            && joined.last().type == BrenkParser::Block::Style::markdown && indented.match(paragraph.text).hasMatch())
            joined.last().text += QStringLiteral("\n\n") + paragraph.text;
        else
            joined.append(paragraph);
    }
    return joined;
}

} // namespace

namespace {

// Bytes held by all DrawnAhead images in the process. It is added to on construction and reduced
// on release, and it is atomic because more than one thread changes it.
std::atomic<qint64> drawnAheadBytes = 0;

} // namespace

DrawnAhead::DrawnAhead(QImage drawn, const QColor &foreground) : pixels(std::move(drawn)), foreground(foreground)
{
    drawnAheadBytes += pixels.sizeInBytes();
}

DrawnAhead::~DrawnAhead()
{
    release();
}

bool DrawnAhead::roomFor(qint64 bytes)
{
    // Asked before an image is allocated. There is room when the current total plus bytes stays
    // within maximumHeldBytes.
    return drawnAheadBytes + bytes <= maximumHeldBytes;
}

std::optional<QImage> DrawnAhead::take(const QColor &colour, qreal scale)
{
    // The pixels serve only the colour and device pixel ratio they were drawn for. On a mismatch
    // they stay held and the caller draws the text itself. A null image means they were already
    // taken.
    if (pixels.isNull() || colour != foreground || scale != pixels.devicePixelRatio())
        return std::nullopt;
    // The image is copied before release, so the returned image keeps the pixels through QImage's
    // implicit sharing while the member is cleared and the total goes down. Each image is handed
    // out at most once.
    const QImage taken = pixels;
    release();
    return taken;
}

void DrawnAhead::release()
{
    drawnAheadBytes -= pixels.sizeInBytes();
    pixels = QImage();
}

void AnswerRow::drawText(QPainter &painter, const QColor &foreground) const
{
    if (!text)
        return;
    painter.save();
    // Moves the row's slice of the text up to the item's top, below the gap. A band with textTop
    // 2000 and gapAbove 0 translates by -2000 and draws only the text from 2000 to 2000 plus its
    // height.
    painter.translate(0, gapAbove - textTop);
    if (wholeText) {
        text->draw(painter, foreground, -std::numeric_limits<qreal>::infinity(),
                   std::numeric_limits<qreal>::infinity());
    } else {
        text->draw(painter, foreground, textTop, textTop + height);
    }
    painter.restore();
}

AnswerLayoutMetrics AnswerLayoutMetrics::of(const AnswerLayoutOptions &options)
{
    const Font font = viewFont(options.fontSize);
    return {font, Formulo::textFont(font), screenScale()};
}

class AnswerLayoutBuilder
{
public:
    AnswerLayoutBuilder(const AnswerLayoutOptions &options, const AnswerLayoutMetrics &metrics, QThread *owner,
                        bool drawAhead)
        : options(options), metrics(metrics), owner(owner), drawAhead(drawAhead)
    {
    }

    std::shared_ptr<const AnswerLayout> build(const QString &text)
    {
        for (const BrenkParser::Block &paragraph : withContinuations(BrenkParser::splitIntoBlocks(text))) {
            if (full()) {
                layout->cut = true;
                break;
            }
            append(paragraph.type == BrenkParser::Block::Style::latex ? typesetRows(paragraph.text)
                                                                      : markdownRows(paragraph.text));
        }
        return layout;
    }

private:
    // A negative maxHeight means no bound. The check comes before a row or band is added, so the
    // one that crosses the bound is kept whole and the total can end above maxHeight.
    bool full() const { return options.maxHeight >= 0 && layout->total >= options.maxHeight; }

    QList<AnswerRow> markdownRows(const QString &text) const
    {
        MarkdownDocument::Style style;
        style.font = metrics.textFont;
        style.foreground = options.color;
        style.link = options.linkColor;
        std::unique_ptr<MarkdownDocument> document;
        if (options.maxHeight >= 0) {
            // Passes the height still left. With maxHeight 600 and 450 already laid out, only what
            // reaches below 150 more is kept.
            document = MarkdownDocument::seenDownTo(text, style, options.width, options.maxHeight - layout->total);
        } else {
            document = std::make_unique<MarkdownDocument>(text, style);
            document->setWidth(options.width);
        }
        const qreal height = document->height();
        // An empty paragraph gives no row, so it takes neither room nor paragraph spacing.
        if (height <= 0)
            return {};
        // Moved only after it is measured, so it is laid out here and drawn on the owner thread.
        document->moveToThread(owner);
        AnswerRow row;
        row.height = height;
        row.contentWidth = document->laidOutWidth();
        row.startsAtRight = document->widerFromTheRight();
        row.text = std::make_shared<MarkdownDrawing>(std::move(document));
        return {row};
    }

    AnswerRow inlineRow(const QList<InlinePiece> &pieces) const
    {
        auto laidOut = std::make_unique<InlineTextLayout>(pieces, metrics.textFont, options.width);
        laidOut->setWidth(options.width);
        AnswerRow row;
        row.height = laidOut->height();
        row.contentWidth = laidOut->laidOutWidth();
        laidOut->moveToThread(owner);
        row.text = std::make_shared<InlineDrawing>(std::move(laidOut));
        return row;
    }

    AnswerRow equationImageRow(const ComponentImage &image) const
    {
        AnswerRow row;
        row.kind = AnswerRow::Kind::equationImage;
        row.image = image;
        prepareComponentImage(row.image, options.color);
        row.height = row.image.size.height();
        row.contentWidth = qMin(row.image.size.width(), options.width);
        return row;
    }

    // A block's running text; an equation wider than the line, with the
    // marks glued to it, on a row of its own that scrolls as a display
    // equation does, the text before and after it wrapping around it.
    QList<AnswerRow> inlineRows(const ComponentBlock &block) const
    {
        const InlineTextOptions inlineOptions{metrics.font, options.imageRenderingMode, options.errorMode,
                                              BlockMode::blockViews, metrics.imageScale};
        const QList<InlinePiece> pieces = InlineText::componentBlockText(block, inlineOptions);
        for (const InlinePiece &piece : pieces) {
            if (piece.image)
                prepareComponentImage(*piece.image, options.color);
        }
        QList<AnswerRow> rows;
        for (const InlineTextRows::Row &row : InlineTextRows::rows(pieces, metrics.textFont, options.width)) {
            // A row too wide for the line becomes one equation image of its pieces drawn
            // unwrapped. Other rows become inline text rows.
            rows.append(row.tooWide ? equationImageRow(InlineTextRows::unwrappedImage(
                                          row.pieces, metrics.textFont, metrics.imageScale,
                                          options.imageRenderingMode, options.color))
                                    : inlineRow(row.pieces));
        }
        return rows;
    }

    // A typeset paragraph: its running text alone when it is one block that
    // is not a lone display equation, else its block rows; rows 4 points
    // apart, 8 points below the paragraph either way.
    QList<AnswerRow> typesetRows(const QString &text) const
    {
        Renderer renderer(text);
        const QList<ComponentBlock> blocks = Renderer::renderBlocks(
            renderer.loadParsedBlocks(options.unencodeHTML, options.parsingMode),
            makeTeXOptions(options.processEscapes, options.errorMode));
        QList<AnswerRow> rows;
        const auto stack = [&rows](AnswerRow row) {
            // A row without height takes no room and no spacing.
            if (row.height <= 0)
                return;
            // The first kept row gets no gap and each later one gets 4, so a row dropped for
            // having no height leaves no spacing behind.
            row.gapAbove = rows.isEmpty() ? 0 : blockRowSpacing;
            rows.append(row);
        };
        if (blocks.size() == 1 && !blocks.first().isDisplayEquation()) {
            for (const AnswerRow &row : inlineRows(blocks.first()))
                stack(row);
        } else {
            for (const BlockRow &blockRow : BlockRows::rows(blocks, metrics.font, options.imageRenderingMode,
                                                            options.errorMode, metrics.imageScale)) {
                switch (blockRow.kind) {
                case BlockRow::Kind::text:
                    for (const AnswerRow &row : inlineRows(blockRow.block))
                        stack(row);
                    break;
                case BlockRow::Kind::equationImage:
                    stack(equationImageRow(*blockRow.image));
                    break;
                case BlockRow::Kind::equationText: {
                    AnswerRow row;
                    row.kind = AnswerRow::Kind::equationText;
                    row.plainText = blockRow.text;
                    const QSizeF size = plainTextSize(blockRow.text, metrics.textFont, options.width);
                    row.height = size.height();
                    row.contentWidth = size.width();
                    stack(row);
                    break;
                }
                }
            }
        }
        // An empty result still gets an empty row, which carries the 8 points of padding below the
        // paragraph.
        if (rows.isEmpty())
            rows.append(AnswerRow());
        rows.last().gapBelow = typesetPadding;
        return rows;
    }

    void append(QList<AnswerRow> rows)
    {
        if (rows.isEmpty())
            return;
        // Every paragraph but the first gets 8 points more above its first row, on top of any gap
        // the row already has.
        if (!layout->answerRows.isEmpty())
            rows.first().gapAbove += paragraphSpacing;
        for (const AnswerRow &row : std::as_const(rows)) {
            // Rows after the bound is reached are dropped, and the layout is marked cut.
            if (full()) {
                layout->cut = true;
                return;
            }
            appendBands(row);
        }
    }

    // A tall text is cut into bands at whole points, so each band's pixels
    // are the ones the whole text would have there.
    void appendBands(const AnswerRow &row)
    {
        // Only text rows taller than bandHeight are cut. Equation rows and short text rows are
        // added whole.
        if (row.kind != AnswerRow::Kind::text || row.height <= AnswerLayout::bandHeight) {
            add(row);
            return;
        }
        // A row 2.5 bandHeight tall gives bands starting at 0, 1 and 2 bandHeight, 1, 1 and 0.5
        // bandHeight high. Only the first band keeps the gap above, and only the last, where top
        // plus bandHeight reaches the height, keeps the gap below.
        for (qreal top = 0; top < row.height; top += AnswerLayout::bandHeight) {
            // The first band skips the check, because append checked just before handing over this
            // row.
            if (top > 0 && full()) {
                layout->cut = true;
                return;
            }
            AnswerRow band = row;
            band.textTop = top;
            band.wholeText = false;
            band.height = qMin<qreal>(AnswerLayout::bandHeight, row.height - top);
            band.gapAbove = top == 0 ? row.gapAbove : 0;
            band.gapBelow = top + AnswerLayout::bandHeight >= row.height ? row.gapBelow : 0;
            add(band);
        }
    }

    // As the row's view paints it: on a clear image of the row's size, its
    // content never wider than the layout.
    std::shared_ptr<DrawnAhead> drawnAhead(const AnswerRow &row) const
    {
        // Measured in device pixels: the layout's full width by the row's extent. Width 300,
        // extent 20.5 and scale 2 give 600 by 41, which at 4 bytes a pixel is 98400 bytes.
        const QSize size(qCeil(options.width * metrics.imageScale), qCeil(row.extent() * metrics.imageScale));
        if (!DrawnAhead::roomFor(qint64(size.width()) * size.height() * 4))
            return nullptr;
        QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
        pixels.setDevicePixelRatio(metrics.imageScale);
        pixels.fill(Qt::transparent);
        QPainter painter(&pixels);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                               | QPainter::SmoothPixmapTransform);
        row.drawText(painter, options.color);
        painter.end();
        return std::make_shared<DrawnAhead>(std::move(pixels), options.color);
    }

    void add(AnswerRow row)
    {
        // Only text rows that start above drawnAheadHeight and fit the layout width are drawn
        // ahead. A wider row would be clipped by an image only the layout's width.
        if (drawAhead && row.text && layout->total < AnswerLayout::drawnAheadHeight
            && row.contentWidth <= options.width)
            row.drawnAhead = drawnAhead(row);
        layout->answerRows.append(row);
        layout->total += row.extent();
        layout->widest = qMax(layout->widest, row.contentWidth);
    }

    const AnswerLayoutOptions options;
    const AnswerLayoutMetrics metrics;
    QThread *const owner;
    const bool drawAhead;
    std::shared_ptr<AnswerLayout> layout = std::make_shared<AnswerLayout>();
};

std::shared_ptr<const AnswerLayout> AnswerLayout::make(const QString &text, const AnswerLayoutOptions &options,
                                                       const AnswerLayoutMetrics &metrics, QThread *owner,
                                                       bool drawAhead)
{
    return AnswerLayoutBuilder(options, metrics, owner, drawAhead).build(text);
}

} // namespace Formulo
