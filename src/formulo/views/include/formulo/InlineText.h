#pragma once

#include "formulo/Component.h"
#include "formulo/Font.h"
#include "formulo/Renderer.h"
#include "formulo/RenderingSettings.h"

#include <QList>
#include <QString>

#include <optional>

namespace Formulo {

// One piece of running text: plain text, or an equation's image whose
// baseline is raised by `baselineOffset` points (negative lowers it).
struct InlinePiece
{
    QString text;
    std::optional<ComponentImage> image;
    qreal baselineOffset = 0;
};

// What the running text of typeset blocks reads from the settings in force.
struct InlineTextOptions
{
    Font font = Font::textStyle(TextStyle::body);
    ImageRenderingMode imageRenderingMode = ImageRenderingMode::templateImage;
    ErrorMode errorMode = ErrorMode::original;
    BlockMode blockMode = BlockMode::blockViews;
    // The pixel ratio images are drawn at; 0 for the screen's.
    qreal imageScale = 0;

    friend bool operator==(const InlineTextOptions &, const InlineTextOptions &) = default;
};

// Running text of typeset blocks: text as it stands, equations as images on
// the text's baseline, TeX errors as the error mode says.
class InlineText
{
public:
    // The pieces of one block, joined without separators.
    static QList<InlinePiece> componentBlockText(const ComponentBlock &block, const InlineTextOptions &options);

    // Every block's pieces in order; a lone display equation stands on a line
    // of its own unless forced inline.
    static QList<InlinePiece> componentBlocksText(const QList<ComponentBlock> &blocks, bool forceInline,
                                                  const InlineTextOptions &options);

    // The text of the pieces, images left out.
    static QString plainText(const QList<InlinePiece> &pieces);

    InlineText() = delete;
};

} // namespace Formulo
