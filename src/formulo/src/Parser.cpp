#include "formulo/Parser.h"

#include "ComponentScanner.h"
#include "GraphemeText.h"

namespace Formulo {

const QList<Parser::EquationComponent> &Parser::equationComponents()
{
    static const QList<EquationComponent> components = [] {
        QList<EquationComponent> list;
        for (ComponentType type : {ComponentType::inlineEquation, ComponentType::texEquation,
                                   ComponentType::blockEquation, ComponentType::namedEquation,
                                   ComponentType::namedNoNumberEquation})
            list.append({type, openingDelimiter(type), closingDelimiter(type),
                         type != ComponentType::inlineEquation});
        return list;
    }();
    return components;
}

QList<Component> Parser::parseComponents(const QString &text)
{
    const GraphemeText characters(text);
    const QList<Segment> segments = scanComponents(characters);
    // Made in place: grown by copies, a list of many small equations spent
    // most of its time copying components from one block to the next.
    QList<Component> components;
    components.reserve(segments.size());
    for (const Segment &segment : segments) {
        // The body is cut where the scanner saw the delimiters: cut out on
        // its own, a delimiter followed by a combining mark could read as one
        // character, lose its delimiter and no longer give the text back.
        Component component;
        component.type = segment.type;
        const qsizetype open = openingDelimiter(segment.type).size();
        const qsizetype close = closingDelimiter(segment.type).size();
        component.text = characters.mid(segment.start + open, segment.end - close);
        components.append(std::move(component));
    }
    return components;
}

QList<ComponentBlock> Parser::parseBlocks(const QString &text, ParsingMode mode)
{
    if (mode == ParsingMode::all)
        return {ComponentBlock{QUuid::createUuid(), {Component(text, ComponentType::inlineEquation)}}};

    QList<ComponentBlock> blocks;
    QList<Component> run;
    for (const Component &component : parseComponents(text)) {
        if (!isDisplay(component.type)) {
            run.append(component);
            continue;
        }
        blocks.append(ComponentBlock{QUuid::createUuid(), run});
        blocks.append(ComponentBlock{QUuid::createUuid(), {component}});
        run.clear();
    }
    if (!run.isEmpty())
        blocks.append(ComponentBlock{QUuid::createUuid(), run});
    return blocks;
}

} // namespace Formulo
