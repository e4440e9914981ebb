/*
 * An inline text item showing a list of component blocks from QML, optionally forced inline.
 * Setting blocks always invalidates the item, while forceInline does so only on a change;
 * makePieces then rebuilds the pieces with InlineText::componentBlocksText.
 */
#include "formulo/ComponentBlocksText.h"

#include "QmlValue.h"

namespace Formulo {

ComponentBlocksText::ComponentBlocksText(QQuickItem *parent) : InlineTextItem(parent) {}

void ComponentBlocksText::setBlocks(const QVariant &blocks)
{
    shown = blocksFromQml(blocks);
    emit blocksChanged();
    invalidate();
}

void ComponentBlocksText::setForceInline(bool forceInline)
{
    if (inlineOnly == forceInline)
        return;
    inlineOnly = forceInline;
    emit forceInlineChanged();
    invalidate();
}

QList<InlinePiece> ComponentBlocksText::makePieces(const InlineTextOptions &options) const
{
    return InlineText::componentBlocksText(shown, inlineOnly, options);
}

} // namespace Formulo
