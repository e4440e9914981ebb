/*
 * Turns component blocks into a flat list of inline pieces and can join their text back into one
 * string. Each piece is either text or a rendered component image with a baseline offset.
 * componentBlocksText walks the blocks, puts newline pieces around display equations unless told
 * to force them inline, and hands each block to componentBlockText. componentBlockText asks piece
 * for each component, and piece chooses original text, error text or an image from the options.
 * Components whose image can't be made are left out of the list.
 */
#include "formulo/InlineText.h"

#include "LineBreaks.h"

namespace Formulo {

namespace {

// Trims only line breaks, not spaces, from both ends, and inner breaks stay: "\nx = 1\n\n" gives
// "x = 1", and text made only of breaks gives an empty string.
QString withoutOuterLineBreaks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isLineBreak(text[start].unicode()))
        ++start;
    while (end > start && isLineBreak(text[end - 1].unicode()))
        --end;
    return text.mid(start, end - start);
}

InlinePiece textPiece(const Component &component, const InlineTextOptions &options)
{
    const QString text = component.originalText();
    // Outer breaks are trimmed only in always-inline mode, so the component's own text can't push
    // it onto lines of its own there.
    return {options.blockMode == BlockMode::alwaysInline ? withoutOuterLineBreaks(text) : text, {}, 0};
}

std::optional<InlinePiece> piece(const Component &component, bool loneDisplay, const InlineTextOptions &options)
{
    if (!component.svg)
        return textPiece(component, options);
    const SVG &svg = *component.svg;
    // With an error text, original mode shows the source and error mode the message; any other
    // error mode falls through to rendering an image.
    if (svg.errorText && options.errorMode == ErrorMode::original)
        return textPiece(component, options);
    if (svg.errorText && options.errorMode == ErrorMode::error)
        return InlinePiece{*svg.errorText, {}, 0};

    std::optional<ComponentImage> image = Renderer::componentImage(component, options.font,
                                                                   options.imageRenderingMode, options.imageScale);
    // A failed render gives no piece, so componentBlockText skips the component.
    if (!image)
        return std::nullopt;
    const bool onItsOwnLine = loneDisplay && options.blockMode != BlockMode::alwaysInline;
    // Alignment -0.25 with an x-height of 8 gives an offset of -2, which InlineTextLayout uses to
    // set the image 2 units lower against the baseline.
    const qreal offset = onItsOwnLine ? 0 : svg.geometry.verticalAlignment * xHeight(uiFont(options.font));
    return InlinePiece{{}, std::move(image), offset};
}

} // namespace

QList<InlinePiece> InlineText::componentBlockText(const ComponentBlock &block, const InlineTextOptions &options)
{
    // Display status belongs to the block, so every component of a display block gets the zero
    // offset.
    const bool loneDisplay = block.isDisplayEquation();
    QList<InlinePiece> pieces;
    for (const Component &component : block.components) {
        if (std::optional<InlinePiece> next = piece(component, loneDisplay, options))
            pieces.append(std::move(*next));
    }
    return pieces;
}

QList<InlinePiece> InlineText::componentBlocksText(const QList<ComponentBlock> &blocks, bool forceInline,
                                                   const InlineTextOptions &options)
{
    QList<InlinePiece> pieces;
    for (const ComponentBlock &block : blocks) {
        // forceInline drops the newline pieces but not the display status componentBlockText reads
        // from the block.
        const bool ownLine = block.isDisplayEquation() && !forceInline;
        if (ownLine)
            pieces.append(InlinePiece{QStringLiteral("\n"), {}, 0});
        pieces.append(componentBlockText(block, options));
        if (ownLine)
            pieces.append(InlinePiece{QStringLiteral("\n"), {}, 0});
    }
    return pieces;
}

QString InlineText::plainText(const QList<InlinePiece> &pieces)
{
    QString text;
    // Image pieces carry empty text, so they add nothing here.
    for (const InlinePiece &piece : pieces)
        text += piece.text;
    return text;
}

} // namespace Formulo
