#pragma once

#include "formulo/Component.h"

#include "GraphemeText.h"

#include <QList>

namespace Formulo {

// A piece of a text found by the parser, in character positions.
struct Segment
{
    ComponentType type;
    qsizetype start;
    qsizetype end;
};

// Cuts the text into text and equation segments that cover it in order.
QList<Segment> scanComponents(const GraphemeText &text);

} // namespace Formulo
