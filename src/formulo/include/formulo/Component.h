#pragma once

#include "formulo/SVG.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QUuid>

#include <optional>

namespace Formulo {

// The kind of a piece of text; the four display kinds get a block of their own.
enum class ComponentType {
    text,
    inlineEquation,
    texEquation,
    blockEquation,
    namedEquation,
    namedNoNumberEquation,
};

QString rawValue(ComponentType type);
std::optional<ComponentType> componentTypeFromRawValue(const QString &raw);
QString openingDelimiter(ComponentType type);
QString closingDelimiter(ComponentType type);
bool isDisplay(ComponentType type);

// One piece of text: verbatim text, or an equation's TeX body without its
// delimiters, with its typeset SVG once rendered.
struct Component
{
    QString text;
    ComponentType type = ComponentType::text;
    std::optional<SVG> svg;

    Component() = default;
    // An equation's delimiters are removed from the ends of `text` when present.
    Component(const QString &text, ComponentType type, std::optional<SVG> svg = std::nullopt);

    // The text with its delimiters, as it stood in the source.
    QString originalText() const;
    // (type, "text")
    QString description() const;

    friend bool operator==(const Component &, const Component &) = default;
};

size_t qHash(const Component &component, size_t seed = 0);

// Components shown together; every block made has its own identity.
struct ComponentBlock
{
    QUuid id = QUuid::createUuid();
    QList<Component> components;

    // True for a lone display equation, which gets a line or row of its own.
    bool isDisplayEquation() const;

    friend bool operator==(const ComponentBlock &, const ComponentBlock &) = default;
};

size_t qHash(const ComponentBlock &block, size_t seed = 0);

} // namespace Formulo

Q_DECLARE_METATYPE(Formulo::ComponentBlock)
