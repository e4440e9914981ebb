#pragma once

#include <QtGlobal>

class QTextDocument;

namespace Formulo {

// Sizes every table's columns for a page `width` wide, as a browser sizes a
// table of automatic layout: each column at least as wide as its longest
// word, so no word is broken inside; the room left shared by how much more
// each column's text wants. A table whose words cannot fit grows wider than
// the page, to be scrolled sideways.
void fitTableColumns(QTextDocument &document, qreal width);

} // namespace Formulo
