/*
 * A flat list model of a text split into blocks by BrenkParser; each row gives the block's text
 * and whether it is LaTeX, under the QML role names text and isLaTeX.
 */
#include "formulo/MarkdownLaTeXBlocks.h"

namespace Formulo {

MarkdownLaTeXBlocks::MarkdownLaTeXBlocks(QObject *parent) : QAbstractListModel(parent) {}

void MarkdownLaTeXBlocks::setText(const QString &text)
{
    // The same text again neither resets the model nor emits textChanged.
    if (answer == text)
        return;
    beginResetModel();
    answer = text;
    blocks = BrenkParser::splitIntoBlocks(text);
    endResetModel();
    emit textChanged();
}

int MarkdownLaTeXBlocks::rowCount(const QModelIndex &parent) const
{
    // A flat list: any valid parent has no rows.
    return parent.isValid() ? 0 : int(blocks.size());
}

QVariant MarkdownLaTeXBlocks::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= blocks.size())
        return {};
    const BrenkParser::Block &block = blocks[index.row()];
    switch (role) {
    case TextRole: return block.text;
    case IsLaTeXRole: return block.type == BrenkParser::Block::Style::latex;
    default: return {};
    }
}

QHash<int, QByteArray> MarkdownLaTeXBlocks::roleNames() const
{
    return {{TextRole, "text"}, {IsLaTeXRole, "isLaTeX"}};
}

} // namespace Formulo
