#pragma once

#include "formulo/Component.h"

#include <QList>
#include <QString>

namespace Formulo {

// Splits an answer into paragraphs, each shown either as Markdown or as TeX.
class BrenkParser
{
public:
    struct Block
    {
        enum class Style { markdown, latex };

        QString text;
        Style type = Style::markdown;

        friend bool operator==(const Block &, const Block &) = default;
    };

    // Paragraphs cut at every pair of bare line feeds, each normalised and
    // classified.
    static QList<Block> splitIntoBlocks(const QString &text);

    // A paragraph holding an equation is TeX, any other Markdown.
    static Block makeBlock(const QString &text);

    // The component's source with its equations put on one line, and every
    // control space in them turned into a line break and a blank.
    static QString normalizedText(const Component &component);

    BrenkParser() = delete;
};

size_t qHash(const BrenkParser::Block &block, size_t seed = 0);

} // namespace Formulo
