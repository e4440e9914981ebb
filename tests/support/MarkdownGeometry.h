#pragma once

#include <QList>
#include <QRectF>

class QTextBlock;
class QTextDocument;

// Where a laid-out Markdown document draws its pieces, in its own points.
namespace MarkdownGeometry {

// The glyphs of characters `from` to `to` of a block's first line.
QRectF glyphsRect(const QTextDocument &document, const QTextBlock &block, int from, int to);

struct ListItem
{
    QRectF marker;
    QRectF text; // the rest of its first line
};

// Every list item's marker and the text after it.
QList<ListItem> listItems(const QTextDocument &document);

} // namespace MarkdownGeometry
