#include "formulo/BrenkParser.h"

#include "ComponentScanner.h"
#include "GraphemeText.h"

#include <QHash>

#include <algorithm>

namespace Formulo {

namespace {

// Pieces of the text between pairs of bare line feeds, empty ones dropped.
QStringList paragraphs(const GraphemeText &characters)
{
    QStringList pieces;
    qsizetype start = 0;
    qsizetype i = 0;
    const auto isLineFeed = [&](qsizetype at) { return characters.character(at) == u"\n"; };
    while (i + 1 < characters.size()) {
        if (isLineFeed(i) && isLineFeed(i + 1)) {
            pieces.append(characters.mid(start, i));
            i += 2;
            start = i;
        } else {
            ++i;
        }
    }
    pieces.append(characters.mid(start, characters.size()));
    pieces.removeAll(QString());
    return pieces;
}

// Every backslash followed by a blank gets a second backslash.
QString withControlSpacesDoubled(const GraphemeText &characters, qsizetype from, qsizetype to)
{
    QString result;
    for (qsizetype i = from; i < to; ++i) {
        const QStringView c = characters.character(i);
        result.append(c);
        if (c == u"\\" && i + 1 < to && characters.character(i + 1) == u" ")
            result.append(c);
    }
    return result;
}

bool holdsEquation(const QList<Segment> &segments)
{
    return std::any_of(segments.begin(), segments.end(), [](const Segment &s) { return s.type != ComponentType::text; });
}

// The source with its equations put on one line, and every control space in
// them doubled.
QString normalizedSource(const QString &text)
{
    const GraphemeText source(text);
    // The copy keeps the source's character boundaries, so positions match.
    const GraphemeText copy = source.withLineFeedsAsBlanks();
    const QList<Segment> segments = scanComponents(copy);
    if (!holdsEquation(segments))
        return source.text;

    QString result;
    for (const Segment &segment : segments) {
        if (segment.type == ComponentType::text)
            result.append(source.mid(segment.start, segment.end));
        else
            result.append(withControlSpacesDoubled(copy, segment.start, segment.end));
    }
    return result;
}

} // namespace

QList<BrenkParser::Block> BrenkParser::splitIntoBlocks(const QString &text)
{
    QList<Block> blocks;
    for (const QString &paragraph : paragraphs(GraphemeText(text))) {
        // Every delimiter holds a dollar sign or a backslash: without either,
        // a paragraph holds no equation and stays as it is, and a long one
        // is spared three parses.
        if (!paragraph.contains(QLatin1Char('$')) && !paragraph.contains(QLatin1Char('\\'))) {
            blocks.append({paragraph, Block::Style::markdown});
            continue;
        }
        // Each component's source is the paragraph's characters between its
        // ends, delimiters and all: the parse's components are never made.
        const GraphemeText characters(paragraph);
        QString normalized;
        normalized.reserve(paragraph.size());
        for (const Segment &segment : scanComponents(characters))
            normalized.append(normalizedSource(characters.mid(segment.start, segment.end)));
        blocks.append(makeBlock(normalized));
    }
    return blocks;
}

BrenkParser::Block BrenkParser::makeBlock(const QString &text)
{
    return {text, holdsEquation(scanComponents(GraphemeText(text))) ? Block::Style::latex : Block::Style::markdown};
}

QString BrenkParser::normalizedText(const Component &component)
{
    return normalizedSource(component.originalText());
}

size_t qHash(const BrenkParser::Block &block, size_t seed)
{
    return qHashMulti(seed, block.text, int(block.type));
}

} // namespace Formulo
