#pragma once

#include "formulo/InlineText.h"

#include <QColor>
#include <QFont>
#include <QList>

namespace Formulo::InlineTextRows {

// A part of a block's running text: text that wraps at the line's width, or
// an equation that, with what no line may part from it, is wider than a line.
struct Row
{
    QList<InlinePiece> pieces;
    bool tooWide = false;
};

// The pieces cut around each equation too wide for `width`: it stands whole
// on a row of its own with the marks glued to it, and the text before and
// after it wraps in rows of their own. One row when none is too wide. Each
// cut part keeps the direction of the line it was cut from.
QList<Row> rows(const QList<InlinePiece> &pieces, const QFont &font, qreal width);

// A row's pieces on one unwrapped line, drawn at `scale` as one image: a
// template image when the equations are, else in `foreground`.
ComponentImage unwrappedImage(const QList<InlinePiece> &pieces, const QFont &font, qreal scale,
                              ImageRenderingMode mode, const QColor &foreground);

} // namespace Formulo::InlineTextRows
