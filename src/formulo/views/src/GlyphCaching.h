#pragma once

class QTextDocument;

namespace Formulo {

// A text block drops its shaped glyphs once laid out, and shapes its whole
// paragraph again when first drawn: for a long paragraph that is a stall on
// the thread that draws. Its glyphs are kept from the layout on instead.
void keepGlyphsOfLongBlocks(QTextDocument &document);

} // namespace Formulo
