/*
 * Owns a QTextDocument built from markdown in a given style and exposes its layout. Setting a
 * width first fits table columns and then wraps the text, after which the height, ideal width and
 * overflow side can be read. Drawing paints the layout, then draws one bar per block quote from
 * the offsets and ids the builder stored on each block. seenDownTo lays out only a prefix of a
 * long text, as long as that prefix still fills the height that will be seen.
 */
#include "formulo/MarkdownDocument.h"

#include "GlyphCaching.h"
#include "MarkdownBuilder.h"
#include "TableColumns.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMap>
#include <QTextCursor>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QThread>

#include <cmath>
#include <limits>

namespace Formulo {

MarkdownDocument::MarkdownDocument(const QString &markdown, const Style &style)
    : textDocument(std::make_unique<QTextDocument>()), style(style)
{
    // No undo history and no margin; words wrap at their boundaries, and a word wider than the
    // line breaks anywhere.
    textDocument->setUndoRedoEnabled(false);
    textDocument->setDocumentMargin(0);
    textDocument->setDefaultFont(style.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(style.alignment);
    textDocument->setDefaultTextOption(option);
    // The builder lives only for the build; everything it writes stays in textDocument.
    MarkdownBuilder(*textDocument, style).build(markdown);
    keepGlyphsOfLongBlocks(*textDocument);
}

MarkdownDocument::~MarkdownDocument() = default;

namespace {

// Texts shorter than this lay out whole in a few milliseconds.
constexpr int shortestCutText = 16 * 1024;
// Lines laid out below the height seen, so the last line seen breaks where
// it does in the whole text.
constexpr int linesBeyond = 3;

} // namespace

std::unique_ptr<MarkdownDocument> MarkdownDocument::seenDownTo(const QString &markdown, const Style &style,
                                                               qreal width, qreal seenHeight)
{
    // The first try starts from the whole document; after a failed cut it is rebuilt, since with
    // undo off a cut cannot be taken back.
    auto document = std::make_unique<MarkdownDocument>(markdown, style);
    const int length = document->textDocument->characterCount();
    // The height to reach is what is seen plus three lines: 600 seen at 20 px line spacing asks
    // for 660.
    const qreal enough = seenHeight + linesBeyond * QFontMetricsF(style.font).lineSpacing();
    // Prefixes grow fourfold, 16,384, 65,536, 262,144 characters and so on, while shorter than the
    // text; with 100,000 characters the first two are tried before the whole.
    for (int kept = shortestCutText; kept < length; kept *= 4) {
        // Rebuilt only after a failed cut; a document skipped for cutting through a table is still
        // whole and is tried again at the next length.
        if (!document)
            document = std::make_unique<MarkdownDocument>(markdown, style);
        QTextCursor cut(document->textDocument.get());
        cut.setPosition(kept);
        // Cutting through a table would reshape the cells above the cut.
        if (cut.currentTable())
            continue;
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        document->setWidth(width);
        // Tall enough: the cut text fills the seen height, so its lines above it break as they do
        // in the whole text.
        if (document->height() >= enough)
            return document;
        document.reset();
    }
    // Every prefix fell short, or the text was no longer than the first cut: the whole text is
    // laid out.
    if (!document)
        document = std::make_unique<MarkdownDocument>(markdown, style);
    document->setWidth(width);
    return document;
}

void MarkdownDocument::setWidth(qreal width)
{
    // Table columns are fitted for this width before the document wraps to it.
    fitTableColumns(*textDocument, width);
    textDocument->setTextWidth(width);
}

qreal MarkdownDocument::height() const
{
    return textDocument->size().height();
}

qreal MarkdownDocument::laidOutWidth() const
{
    return textDocument->idealWidth();
}

bool MarkdownDocument::widerFromTheRight() const
{
    // Only top-level tables are checked, and the first one wider than the text decides: it reaches
    // out to the left when its cells read right to left, as such a table stands at the right.
    for (QTextFrame *frame : textDocument->rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table || textDocument->documentLayout()->frameBoundingRect(table).width() <= textDocument->textWidth())
            continue;
        return table->cellAt(0, 0).firstCursorPosition().blockFormat().layoutDirection() == Qt::RightToLeft;
    }
    return false;
}

void MarkdownDocument::draw(QPainter &painter) const
{
    // Infinite bounds mean no clip and every bar drawn.
    draw(painter, -std::numeric_limits<qreal>::infinity(), std::numeric_limits<qreal>::infinity());
}

void MarkdownDocument::moveToThread(QThread *thread)
{
    textDocument->moveToThread(thread);
}

void MarkdownDocument::draw(QPainter &painter, qreal top, qreal bottom) const
{
    QAbstractTextDocumentLayout::PaintContext context;
    // Clipped to the band only when both edges are finite; the band is two million wide so nothing
    // is cut sideways.
    if (std::isfinite(top) && std::isfinite(bottom))
        context.clip = QRectF(-1e6, top, 2e6, bottom - top);
    // Both palette roles are set so text without its own colour is drawn in the theme's colour.
    context.palette.setColor(QPalette::Text, style.foreground);
    context.palette.setColor(QPalette::WindowText, style.foreground);
    textDocument->documentLayout()->draw(&painter, context);

    // Block quotes: one bar a quote, from its first block down to its last,
    // on the side its text starts from.
    struct Bar
    {
        qreal x = 0;
        qreal top = 0;
        qreal bottom = 0;
    };
    QMap<int, Bar> quoteBars;
    // Bars are 0.15 em wide but never under 2 px: 2.4 px at a 16 px font, 2 px at 12 px.
    const qreal barWidth = qMax<qreal>(2, QFontInfo(style.font).pixelSize() * 0.15);
    QAbstractTextDocumentLayout *layout = textDocument->documentLayout();
    // The root frame's width, from which right-to-left bars are placed.
    const qreal width = layout->frameBoundingRect(textDocument->rootFrame()).width();
    for (QTextBlock block = textDocument->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const QVariantList offsets = format.property(MarkdownBuilder::quoteBarsProperty).toList();
        if (offsets.isEmpty())
            continue;
        const QVariantList ids = format.property(MarkdownBuilder::quoteIdsProperty).toList();
        const QRectF rect = layout->blockBoundingRect(block);
        const bool rightToLeft = format.layoutDirection() == Qt::RightToLeft;
        // Offsets and ids are paired by index; extra entries in either list are ignored.
        for (qsizetype i = 0; i < qMin(offsets.size(), ids.size()); ++i) {
            auto bar = quoteBars.find(ids[i].toInt());
            // The first block met fixes the bar's x; later blocks only stretch it, so the bar also
            // spans the gaps between them.
            if (bar == quoteBars.end()) {
                const qreal offset = offsets[i].toReal();
                quoteBars.insert(ids[i].toInt(),
                                 {rightToLeft ? width - offset - barWidth : offset, rect.top(), rect.bottom()});
            } else {
                bar->top = qMin(bar->top, rect.top());
                bar->bottom = qMax(bar->bottom, rect.bottom());
            }
        }
    }
    QColor colour = style.foreground;
    colour.setAlphaF(colour.alphaF() * 0.3);
    for (const Bar &bar : std::as_const(quoteBars)) {
        // Only bars that overlap the band are filled.
        if (bar.bottom >= top && bar.top <= bottom)
            painter.fillRect(QRectF(bar.x, bar.top, barWidth, bar.bottom - bar.top), colour);
    }
}

} // namespace Formulo
