/*
 * An inline text item showing one component block taken from QML. Setting the block always
 * invalidates the item, after which makePieces rebuilds its pieces with
 * InlineText::componentBlockText.
 */
#include "formulo/ComponentBlockText.h"

#include "QmlValue.h"

namespace Formulo {

ComponentBlockText::ComponentBlockText(QQuickItem *parent) : InlineTextItem(parent) {}

void ComponentBlockText::setBlock(const QVariant &block)
{
    shown = fromQml<ComponentBlock>(block);
    emit blockChanged();
    invalidate();
}

QList<InlinePiece> ComponentBlockText::makePieces(const InlineTextOptions &options) const
{
    return InlineText::componentBlockText(shown, options);
}

} // namespace Formulo
