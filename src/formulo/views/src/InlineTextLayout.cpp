/*
 * Lays inline pieces out in a QTextDocument and records line and image geometry of its own. Each
 * image stands in the text as an object replacement character whose width an ImageSpace handler
 * reserves. The constructor fills the document in one edit; setWidth and layOut wrap it, move Qt's
 * line ends back to allowed break opportunities, and grow each line's ascent and descent to fit
 * its images. draw paints lines at the recorded baselines, then the images over them, relying on
 * laidOutLines following the document's lines in order. naturalWidth unwraps the document briefly
 * and restores its width.
 */
#include "formulo/InlineTextLayout.h"

#include "formulo/ComponentImagePainter.h"

#include "EquationLineBreaks.h"
#include "GlyphCaching.h"
#include "ImageSpace.h"

#include <QAbstractTextDocumentLayout>
#include <algorithm>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QThread>

#include <limits>

namespace Formulo {

namespace {

bool showsNothing(const QList<InlinePiece> &pieces)
{
    // Also true for an empty list; text of only spaces still counts as showing something.
    return std::all_of(pieces.begin(), pieces.end(),
                       [](const InlinePiece &piece) { return !piece.image && piece.text.isEmpty(); });
}

// The left edge of the room an inline object takes. The cursor before it
// stands at its left edge in a left-to-right run and at its right edge in a
// right-to-left one; the cursor after it, on its other edge, tells which.
qreal objectLeft(const QTextLine &line, int position, qreal width)
{
    const qreal before = line.cursorToX(position);
    const qreal after = line.cursorToX(position + 1);
    // With before 10 and width 20, an after of 30 means left-to-right and the left edge is 10; an
    // after of -10 means right-to-left and the left edge is -10.
    const bool leftToRight = qAbs(after - (before + width)) <= qAbs(after - (before - width));
    return leftToRight ? before : before - width;
}

// Ends the line exactly at `end`. Qt fills a line by a count of glyph
// clusters, fewer than characters where marks or ligatures join them (an
// Arabic letter and its vowel sign), so the count is searched for.
void endLineAt(QTextLine &line, int end, qreal width)
{
    // Binary search for the largest column count whose line still ends at or before end; if none
    // fits, the line keeps one column.
    int fewest = 1;
    int most = end - line.textStart();
    int best = 1;
    while (fewest <= most) {
        const int count = (fewest + most) / 2;
        line.setNumColumns(count, width);
        if (line.textStart() + line.textLength() <= end) {
            best = count;
            fewest = count + 1;
        } else {
            most = count - 1;
        }
    }
    // The last trial may have overshot, so the best count is set again.
    line.setNumColumns(best, width);
}

// Lays the block's lines out again where Qt ended one where the line
// breaking rules forbid it (after an equation, before the "." glued to it):
// that line ends at the last opportunity before instead.
void breakBlockLinesByTheRules(const QTextBlock &block, qreal lineWidth)
{
    QTextLayout *layout = block.layout();
    // A block of one line has no inner line end to correct.
    if (layout->lineCount() < 2)
        return;
    const QList<int> allowed = EquationLineBreaks::opportunities(block.text());
    // The last allowed break within the line; it equals the line's own end when Qt already broke
    // at an allowed place.
    const auto keptEnd = [&allowed](const QTextLine &line) {
        return EquationLineBreaks::lineEndAtOrBefore(allowed, line.textStart(), line.textStart() + line.textLength());
    };
    bool misplaced = false;
    // The last line is not checked, since it ends at the end of the block.
    for (int i = 0; i + 1 < layout->lineCount() && !misplaced; ++i) {
        const QTextLine line = layout->lineAt(i);
        misplaced = keptEnd(line) != line.textStart() + line.textLength();
    }
    if (!misplaced)
        return;
    // The text width, not the first line's: the document may have widened that.
    const QPointF position = layout->lineAt(0).position();
    // Lines are stacked down from the first line's position, each one line height below the one
    // before.
    qreal y = position.y();
    layout->beginLayout();
    // createLine gives an invalid line once the block's text is used up.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(lineWidth);
        const int kept = keptEnd(line);
        if (kept != line.textStart() + line.textLength())
            endLineAt(line, kept, lineWidth);
        line.setPosition(QPointF(position.x(), y));
        y += line.height();
    }
    layout->endLayout();
}

} // namespace

InlineTextLayout::InlineTextLayout(const QList<InlinePiece> &pieces, const QFont &font, qreal initialWidth)
    : pieces(pieces), objectHandler(std::make_unique<ImageSpace>()), document(std::make_unique<QTextDocument>()),
      width(initialWidth)
{
    document->setUndoRedoEnabled(false);
    // No margin, so line positions start at the layout's origin.
    document->setDocumentMargin(0);
    document->setDefaultFont(font);
    QTextOption option;
    // A word wider than the line breaks inside itself rather than running past the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    document->setTextWidth(initialWidth);
    // The handler gives each object character the width stored in widthProperty.
    document->documentLayout()->registerHandler(ImageSpace::objectType, objectHandler.get());

    // One edit: the text is laid out once, at its end, not after every piece.
    QTextCursor cursor(document.get());
    cursor.beginEditBlock();
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const InlinePiece &piece = pieces[i];
        if (piece.image) {
            QTextCharFormat format;
            format.setObjectType(ImageSpace::objectType);
            format.setProperty(ImageSpace::widthProperty, piece.image->size.width());
            // Recorded before insertion moves the cursor, so the anchor holds the object's own
            // block and position; layOut uses it to find the line holding each image.
            anchors.append({i, cursor.block().blockNumber(), cursor.positionInBlock()});
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
        } else {
            // A carriage return would start a paragraph of its own.
            QString text = piece.text;
            // Pairs are replaced first, so "\r\n" becomes one break, not two.
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            cursor.insertText(text, QTextCharFormat());
        }
    }
    cursor.endEditBlock();
    keepGlyphsOfLongBlocks(*document);
}

InlineTextLayout::~InlineTextLayout() = default;

void InlineTextLayout::setWidth(qreal newWidth)
{
    // The first call always lays out, even at the width the constructor set.
    if (laidOut && newWidth == width)
        return;
    width = newWidth;
    layOut();
}

void InlineTextLayout::layOut()
{
    laidOut = true;
    laidOutLines.clear();
    placedImages.clear();
    widest = 0;
    // Empty content leaves no lines, so height is zero and draw paints nothing.
    if (showsNothing(pieces))
        return;
    // Setting a width lays the whole text out again, even the same width.
    if (document->textWidth() != width)
        document->setTextWidth(width);
    // Asking for the size makes the pending layout run now, so every block has its lines before
    // they are corrected.
    document->documentLayout()->documentSize();
    breakLinesByTheRules();

    qreal y = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int start = line.textStart();
            const int end = start + line.textLength();
            qreal ascent = line.ascent();
            qreal descent = line.descent();
            QList<ImageAnchor> inLine;
            // Each line looks through all anchors; an anchor belongs to it when it lies in the
            // same block within the line's start and end, end excluded.
            for (const ImageAnchor &anchor : std::as_const(anchors)) {
                if (anchor.block != block.blockNumber() || anchor.positionInBlock < start
                    || anchor.positionInBlock >= end)
                    continue;
                const InlinePiece &piece = pieces[anchor.piece];
                // An image 20 high at offset -4 needs an ascent of 16 and a descent of 4; at
                // offset 3 it needs an ascent of 23 and leaves the descent as it was.
                ascent = qMax(ascent, piece.image->size.height() + piece.baselineOffset);
                descent = qMax(descent, -piece.baselineOffset);
                inLine.append(anchor);
            }
            // Lines stack on their own heights: the next starts at this bottom, which adds descent
            // and any positive leading below the baseline.
            const Line placed{y, y + ascent, y + ascent + descent + qMax<qreal>(0, line.leading()),
                              block.blockNumber(), start, line.textLength()};
            for (const ImageAnchor &anchor : std::as_const(inLine)) {
                const InlinePiece &piece = pieces[anchor.piece];
                const QSizeF size = piece.image->size;
                const qreal x = layout->position().x() + objectLeft(line, anchor.positionInBlock, size.width());
                placedImages.append(
                    {anchor.piece, QRectF(QPointF(x, placed.baseline - piece.baselineOffset - size.height()), size)});
            }
            laidOutLines.append(placed);
            widest = qMax(widest, line.naturalTextWidth());
            y = placed.bottom;
        }
    }
}

qreal InlineTextLayout::height() const
{
    // Lines stack without gaps, so the last bottom is the whole height.
    return laidOutLines.isEmpty() ? 0 : laidOutLines.last().bottom;
}

qreal InlineTextLayout::naturalWidth() const
{
    if (showsNothing(pieces))
        return 0;
    // At -1 the text is unwrapped and idealWidth is its widest line; setting the width back lays
    // it out again, so the line corrections are made again too.
    document->setTextWidth(-1);
    const qreal natural = document->idealWidth();
    document->setTextWidth(width);
    breakLinesByTheRules();
    return natural;
}

void InlineTextLayout::breakLinesByTheRules() const
{
    // A negative width leaves lines unwrapped, so there is no wrapped line end to move.
    if (width < 0)
        return;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        breakBlockLinesByTheRules(block, width);
}

QString InlineTextLayout::lineText(qsizetype index) const
{
    const Line &line = laidOutLines.at(index);
    // index must be below the count of laid out lines.
    return document->findBlockByNumber(line.block).text().mid(line.start, line.length);
}

void InlineTextLayout::draw(QPainter &painter, const QColor &foreground) const
{
    // Unbounded limits draw every line and image.
    draw(painter, foreground, -std::numeric_limits<qreal>::infinity(), std::numeric_limits<qreal>::infinity());
}

void InlineTextLayout::draw(QPainter &painter, const QColor &foreground, qreal top, qreal bottom) const
{
    painter.save();
    painter.setPen(foreground);
    qsizetype lineIndex = 0;
    // Steps through the document's lines in the order layOut recorded them, stopping once the
    // recorded lines run out.
    for (QTextBlock block = document->begin(); block.isValid() && lineIndex < laidOutLines.size();
         block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount() && lineIndex < laidOutLines.size(); ++i, ++lineIndex) {
            const Line &placed = laidOutLines[lineIndex];
            // Lines wholly outside the range are skipped but still counted, keeping lineIndex in
            // step.
            if (placed.bottom < top || placed.top > bottom)
                continue;
            const QTextLine line = layout->lineAt(i);
            // Qt puts the baseline at the offset plus line.y() plus ascent, so this offset moves
            // it to the recorded baseline: with y 40, ascent 12 and baseline 60 the offset is 8.
            line.draw(&painter, QPointF(layout->position().x(), placed.baseline - line.y() - line.ascent()));
        }
    }
    for (const PlacedImage &image : placedImages) {
        if (image.rect.bottom() >= top && image.rect.top() <= bottom)
            drawComponentImage(painter, image.rect, *pieces[image.piece].image, foreground);
    }
    painter.restore();
}

void InlineTextLayout::moveToThread(QThread *thread)
{
    // The handler moves with the document so both live on the same thread.
    document->moveToThread(thread);
    objectHandler->moveToThread(thread);
}

} // namespace Formulo
