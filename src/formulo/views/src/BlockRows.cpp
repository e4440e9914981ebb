/*
 * Turns component blocks into view rows, one per block. A display equation the renderer gives an
 * image for becomes an image row, or, with error text in the original or error mode, a text row
 * holding its source or the error. Other blocks keep BlockRow's default kind.
 */
#include "formulo/BlockRows.h"

namespace Formulo {

QList<BlockRow> BlockRows::rows(const QList<ComponentBlock> &blocks, const Font &font,
                                ImageRenderingMode imageRenderingMode, ErrorMode errorMode, qreal imageScale)
{
    QList<BlockRow> rows;
    for (const ComponentBlock &block : blocks) {
        BlockRow row;
        row.block = block;
        std::optional<ComponentImage> image;
        if (block.isDisplayEquation())
            image = Renderer::componentImage(block.components.first(), font, imageRenderingMode, imageScale);
        if (image) {
            row.equationIndex = equationIndex(blocks, block);
            // In any other error mode the image is kept even though it has error text.
            if (image->errorText && errorMode == ErrorMode::original) {
                row.kind = BlockRow::Kind::equationText;
                row.text = block.components.first().originalText();
            } else if (image->errorText && errorMode == ErrorMode::error) {
                row.kind = BlockRow::Kind::equationText;
                row.text = *image->errorText;
            } else {
                row.kind = BlockRow::Kind::equationImage;
                row.image = std::move(image);
            }
        }
        rows.append(std::move(row));
    }
    return rows;
}

// Counts only display equations, so the index is the block's place among them. The first block
// comparing equal wins, so equal blocks share one index; -1 when none matches.
int BlockRows::equationIndex(const QList<ComponentBlock> &blocks, const ComponentBlock &block)
{
    int index = 0;
    for (const ComponentBlock &candidate : blocks) {
        if (!candidate.isDisplayEquation())
            continue;
        if (candidate == block)
            return index;
        ++index;
    }
    return -1;
}

} // namespace Formulo
