/*
 * Shows one ComponentBlock, set from QML through the block property, as running text;
 * InlineTextItem does the layout and painting, and this class only supplies the block's pieces.
 */
#pragma once

#include "formulo/InlineTextItem.h"

namespace Formulo {

// One typeset block as running text.
class ComponentBlockText : public InlineTextItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant block READ block WRITE setBlock NOTIFY blockChanged)

public:
    explicit ComponentBlockText(QQuickItem *parent = nullptr);

    QVariant block() const { return QVariant::fromValue(shown); }
    void setBlock(const QVariant &block);

signals:
    void blockChanged();

protected:
    QList<InlinePiece> makePieces(const InlineTextOptions &options) const override;

private:
    ComponentBlock shown;
};

} // namespace Formulo
