#pragma once

#include "formulo/Component.h"
#include "formulo/RenderingSettings.h"

#include <QList>
#include <QString>

namespace Formulo {

// Finds TeX equations in a text. Pure; safe on any thread.
class Parser
{
public:
    // One equation kind the parser looks for: the pattern
    // open \s*(.*?)\s* close (inline equations have no \s* around the body),
    // where "." is any character but a line break.
    struct EquationComponent
    {
        ComponentType equation;
        QString open;
        QString close;
        bool spacesAroundBody;
    };

    // The five kinds in order of precedence.
    static const QList<EquationComponent> &equationComponents();

    // The text cut into components whose original texts joined give it back.
    static QList<Component> parseComponents(const QString &text);

    // The components grouped into blocks, display equations each on their own.
    static QList<ComponentBlock> parseBlocks(const QString &text, ParsingMode mode);

    Parser() = delete;
};

} // namespace Formulo
