#pragma once

#include "formulo/Component.h"
#include "formulo/Font.h"
#include "formulo/Renderer.h"
#include "formulo/RenderingSettings.h"

#include <QList>
#include <QString>

#include <optional>

namespace Formulo {

// One row of the block views: a lone display equation with an image gets an
// equation row (its image, or its TeX or error text as the error mode says);
// every other block is running text.
struct BlockRow
{
    enum class Kind { text, equationImage, equationText };

    Kind kind = Kind::text;
    ComponentBlock block;
    std::optional<ComponentImage> image; // equationImage
    QString text;                        // equationText
    int equationIndex = -1;              // among the lone display equations, from 0
};

class BlockRows
{
public:
    // Images are drawn at `imageScale`, or the screen's pixel ratio when 0.
    static QList<BlockRow> rows(const QList<ComponentBlock> &blocks, const Font &font,
                                ImageRenderingMode imageRenderingMode, ErrorMode errorMode, qreal imageScale = 0);

    // The position of `block` among the lone display equations of `blocks`,
    // found by equality; -1 when it is not one of them.
    static int equationIndex(const QList<ComponentBlock> &blocks, const ComponentBlock &block);

    BlockRows() = delete;
};

} // namespace Formulo
