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
        if (block.length() > longestReshapedBlock)
            block.layout()->setCacheEnabled(true);
    }
}

} // namespace Formulo
