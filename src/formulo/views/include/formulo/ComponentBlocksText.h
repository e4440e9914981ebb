#pragma once

#include "formulo/InlineTextItem.h"

namespace Formulo {

// All typeset blocks of a LaTeX view as one running text.
class ComponentBlocksText : public InlineTextItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant blocks READ blocks WRITE setBlocks NOTIFY blocksChanged)
    // True in block mode alwaysInline: display equations flow in the line too.
    Q_PROPERTY(bool forceInline READ forceInline WRITE setForceInline NOTIFY forceInlineChanged)

public:
    explicit ComponentBlocksText(QQuickItem *parent = nullptr);

    QVariant blocks() const { return QVariant::fromValue(shown); }
    void setBlocks(const QVariant &blocks);
    bool forceInline() const { return inlineOnly; }
    void setForceInline(bool forceInline);

signals:
    void blocksChanged();
    void forceInlineChanged();

protected:
    QList<InlinePiece> makePieces(const InlineTextOptions &options) const override;

private:
    QList<ComponentBlock> shown;
    bool inlineOnly = false;
};

} // namespace Formulo
