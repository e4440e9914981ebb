#include "GlyphCaching.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace Formulo {

namespace {

// Shorter paragraphs shape again in well under a millisecond; keeping the
// glyphs of every one would only cost memory.
constexpr int longestReshapedBlock = 4096;

} // namespace

void keepGlyphsOfLongBlocks(QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() <= longestReshapedBlock)
            continue;
        block.layout()->setCacheEnabled(true);
        // Laid out again if it was already, now keeping what it shapes.
        document.markContentsDirty(block.position(), block.length());
    }
}

} // namespace Formulo
