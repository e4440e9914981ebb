/*
 * Measures laid-out QTextDocument text for tests: the ink box of every glyph, the marker and body
 * boxes of list items, and the text of each laid-out line. Every function turns layout-local
 * positions into document coordinates the same way: the block's bounding-rect origin minus the
 * layout's own top-left, plus the line's x offset. The functions read each block's existing layout
 * and walk the blocks in document order.
 */
#include "support/MarkdownGeometry.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace MarkdownGeometry {

QRectF glyphsRect(const QTextDocument &document, const QTextBlock &block, int from, int to)
{
    const QTextLayout *layout = block.layout();
    // The block's place in the document, less the layout's own top-left, maps layout coordinates
    // to document coordinates.
    const QPointF origin = document.documentLayout()->blockBoundingRect(block).topLeft()
                           - layout->boundingRect().topLeft();
    // Glyph runs stand where the line's text starts, not where the line does.
    const QTextLine line = layout->lineAt(0);
    // Starts as a null rectangle; uniting with a null rectangle yields the other one, so the
    // result covers only the runs found.
    QRectF rect;
    // Only the first line is measured, so from and to must fall on it; to - from is the character
    // count.
    for (const QGlyphRun &run : line.glyphRuns(from, to - from))
        rect |= run.boundingRect();
    return rect.translated(origin + QPointF(line.x(), 0));
}

QList<ListItem> listItems(const QTextDocument &document)
{
    QList<ListItem> items;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A marker is followed by an en space.
        const int space = int(block.text().indexOf(QChar(0x2002)));
        // No space, or one at position 0, means the block is not a list item; the marker is the
        // text before the space and the body everything after it.
        if (space > 0)
            items.append({glyphsRect(document, block, 0, space),
                          glyphsRect(document, block, space + 1, int(block.text().size()))});
    }
    return items;
}

QList<Glyph> glyphs(const QTextDocument &document)
{
    QList<Glyph> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QPointF origin = document.documentLayout()->blockBoundingRect(block).topLeft()
                               - layout->boundingRect().topLeft();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            for (const QGlyphRun &run : line.glyphRuns()) {
                const QRawFont face = run.rawFont();
                const QList<quint32> indexes = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                for (qsizetype g = 0; g < indexes.size(); ++g) {
                    // The glyph's ink box from its font, moved to its pen position within the run.
                    const QRectF ink = face.boundingRect(indexes[g]).translated(positions[g]);
                    found.append({ink.translated(origin + QPointF(line.x(), 0)), indexes[g], face.familyName(),
                                  face.styleName()});
                }
            }
        }
    }
    return found;
}

QStringList lines(const QTextDocument &document)
{
    QStringList found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            found.append(block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength()));
    }
    return found;
}

} // namespace MarkdownGeometry
