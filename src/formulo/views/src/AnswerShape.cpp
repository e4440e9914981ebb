/*
 * Publishes this object's layout options to AnswerLayouts under its name once the component is
 * complete, withdrawing the entry under the old name on rename and on destruction. A width of zero
 * or less publishes nullopt, and an empty name publishes nothing.
 */
#include "formulo/AnswerShape.h"

#include "formulo/AnswerLayouts.h"

namespace Formulo {

AnswerShape::AnswerShape(QObject *parent) : QObject(parent) {}

AnswerShape::~AnswerShape()
{
    if (complete)
        AnswerLayouts::setShape(shapeName, this, std::nullopt);
}

void AnswerShape::setName(const QString &name)
{
    if (shapeName == name)
        return;
    if (complete)
        AnswerLayouts::setShape(shapeName, this, std::nullopt);
    shapeName = name;
    emit changed();
    publish();
}

void AnswerShape::componentComplete()
{
    complete = true;
    publish();
}

void AnswerShape::publish()
{
    if (!complete || shapeName.isEmpty())
        return;
    AnswerLayouts::setShape(shapeName, this, options.width > 0 ? std::optional(options) : std::nullopt);
}

} // namespace Formulo
