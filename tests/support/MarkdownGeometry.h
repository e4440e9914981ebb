#pragma once

#include <QList>
#include <QRectF>
#include <QStringList>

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

struct Glyph
{
    QRectF ink;       // where its outline reaches
    quint32 index;    // 0: the face's missing-glyph box
    QString family;   // the face drawing it
    QString style;
};

// Every glyph the document draws.
QList<Glyph> glyphs(const QTextDocument &document);

// The text of every line, each block's lines in order.
QStringList lines(const QTextDocument &document);

} // namespace MarkdownGeometry
