/*
 * Maps each ComponentType to its raw name and its TeX delimiters through one table indexed by the
 * enum's value, and builds components on it: the constructor strips the delimiters that
 * originalText() puts back. Hashes fold in the text, the type's raw name and the SVG record when
 * there is one.
 */
#include "formulo/Component.h"

#include "GraphemeText.h"

#include <QHash>

#include <array>

namespace Formulo {

namespace {

struct TypeInfo
{
    ComponentType type;
    const char16_t *raw;
    const char16_t *open;
    const char16_t *close;
};

// Entries must follow the enum's order, as info() indexes the table by the enum's value; text has
// empty delimiters.
constexpr std::array<TypeInfo, 6> typeTable{{
    {ComponentType::text, u"text", u"", u""},
    {ComponentType::inlineEquation, u"inlineEquation", u"$", u"$"},
    {ComponentType::texEquation, u"texEquation", u"$$", u"$$"},
    {ComponentType::blockEquation, u"blockEquation", u"\\[", u"\\]"},
    {ComponentType::namedEquation, u"namedEquation", u"\\begin{equation}", u"\\end{equation}"},
    {ComponentType::namedNoNumberEquation, u"namedNoNumberEquation", u"\\begin{equation*}",
     u"\\end{equation*}"},
}};

const TypeInfo &info(ComponentType type)
{
    return typeTable[static_cast<size_t>(type)];
}

} // namespace

QString rawValue(ComponentType type)
{
    return QString::fromUtf16(info(type).raw);
}

std::optional<ComponentType> componentTypeFromRawValue(const QString &raw)
{
    for (const TypeInfo &entry : typeTable) {
        if (raw == QStringView(entry.raw))
            return entry.type;
    }
    return std::nullopt;
}

QString openingDelimiter(ComponentType type)
{
    return QString::fromUtf16(info(type).open);
}

QString closingDelimiter(ComponentType type)
{
    return QString::fromUtf16(info(type).close);
}

bool isDisplay(ComponentType type)
{
    // Every equation kind but the inline one counts as display.
    return type != ComponentType::text && type != ComponentType::inlineEquation;
}

Component::Component(const QString &text_, ComponentType type_, std::optional<SVG> svg_)
    : text(text_), type(type_), svg(std::move(svg_))
{
    if (type == ComponentType::text)
        return;
    const QString open = openingDelimiter(type);
    const QString close = closingDelimiter(type);
    // Each end is stripped on its own: "$x$" becomes "x", "$x" becomes "x", and a bare "x" stays.
    if (hasCharacterPrefix(text, open))
        text.remove(0, open.size());
    if (hasCharacterSuffix(text, close))
        text.chop(close.size());
}

QString Component::originalText() const
{
    // Rebuilds the source the constructor stripped, so ("$x$", inlineEquation) gives back "$x$".
    return openingDelimiter(type) + text + closingDelimiter(type);
}

QString Component::description() const
{
    return QStringLiteral("(%1, \"%2\")").arg(rawValue(type), text);
}

size_t qHash(const Component &component, size_t seed)
{
    seed = qHashMulti(seed, component.text, rawValue(component.type), component.svg ? 1 : 0);
    return component.svg ? qHashMulti(seed, *component.svg) : seed;
}

bool ComponentBlock::isDisplayEquation() const
{
    // True only for a block of exactly one display component.
    return components.size() == 1 && isDisplay(components.front().type);
}

size_t qHash(const ComponentBlock &block, size_t seed)
{
    seed = qHashMulti(seed, block.id);
    return qHashRange(block.components.begin(), block.components.end(), seed);
}

} // namespace Formulo
