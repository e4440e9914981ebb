/*
 * List model over the rows BlockRows::rows builds from blocks given by QML. Changing blocks, font
 * size, rendering mode or error mode calls rebuild, which does nothing before componentComplete
 * and otherwise replaces every row inside one model reset. data exposes each row field under its
 * own role name.
 */
#include "formulo/ComponentBlockRows.h"

#include "formulo/EquationImage.h"
#include "formulo/ViewFont.h"

#include "QmlValue.h"

namespace Formulo {

namespace {

QString kindName(BlockRow::Kind kind)
{
    switch (kind) {
    case BlockRow::Kind::text: return QStringLiteral("text");
    case BlockRow::Kind::equationImage: return QStringLiteral("equationImage");
    case BlockRow::Kind::equationText: return QStringLiteral("equationText");
    }
    // Reached only for a value outside the enum's listed kinds.
    return {};
}

} // namespace

ComponentBlockRows::ComponentBlockRows(QObject *parent) : QAbstractListModel(parent) {}

void ComponentBlockRows::setBlocks(const QVariant &blocks)
{
    // No equality check here: every assignment rebuilds, even with equal blocks.
    shown = blocksFromQml(blocks);
    emit blocksChanged();
    rebuild();
}

void ComponentBlockRows::setFontSize(qreal fontSize)
{
    if (size == fontSize)
        return;
    size = fontSize;
    emit fontSizeChanged();
    rebuild();
}

QFont ComponentBlockRows::font() const
{
    return textFont(viewFont(size));
}

void ComponentBlockRows::setImageRenderingMode(ImageRenderingMode mode)
{
    if (renderingMode == mode)
        return;
    renderingMode = mode;
    emit imageRenderingModeChanged();
    rebuild();
}

void ComponentBlockRows::setErrorMode(ErrorMode mode)
{
    if (errors == mode)
        return;
    errors = mode;
    emit errorModeChanged();
    rebuild();
}

void ComponentBlockRows::componentComplete()
{
    complete = true;
    rebuild();
}

void ComponentBlockRows::rebuild()
{
    if (!complete)
        return;
    beginResetModel();
    // No image scale is passed, so the rows use BlockRows::rows' default scale.
    rowList = BlockRows::rows(shown, viewFont(size), renderingMode, errors);
    endResetModel();
    emit rowsChanged();
}

int ComponentBlockRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rowList.size());
}

QVariant ComponentBlockRows::data(const QModelIndex &index, int role) const
{
    // Negative rows are already excluded by isValid.
    if (!index.isValid() || index.row() >= rowList.size())
        return {};
    const BlockRow &row = rowList[index.row()];
    switch (role) {
    case KindRole: return kindName(row.kind);
    case BlockRole: return QVariant::fromValue(row.block);
    case ImageRole: return row.image ? QVariant::fromValue(*row.image) : QVariant();
    // Rows without an image report a size of 0 by 0.
    case ImageWidthRole: return row.image ? row.image->size.width() : 0.0;
    case ImageHeightRole: return row.image ? row.image->size.height() : 0.0;
    case TextRole: return row.text;
    case EquationIndexRole: return row.equationIndex;
    default: return {};
    }
}

QHash<int, QByteArray> ComponentBlockRows::roleNames() const
{
    return {{KindRole, "kind"},           {BlockRole, "block"},
            {ImageRole, "image"},         {ImageWidthRole, "imageWidth"},
            {ImageHeightRole, "imageHeight"}, {TextRole, "text"},
            {EquationIndexRole, "equationIndex"}};
}

} // namespace Formulo
