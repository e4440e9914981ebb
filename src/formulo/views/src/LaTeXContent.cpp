/*
 * A Qt Quick item that turns its latex text into component blocks through a Renderer and chooses
 * how to present them. refresh gathers the rendered state, settings and font into Inputs and stops
 * if they equal those last shown. Otherwise it shows rendered blocks, renders at once in wait
 * style or on a cache hit, or clears the blocks, picks a placeholder and starts rendering in the
 * background. The Renderer is made in componentComplete, so refresh and preload do nothing before
 * it, and its renderedChanged signal runs refresh again.
 */
#include "formulo/LaTeXContent.h"

#include "formulo/LaTeXSettings.h"
#include "formulo/ViewFont.h"

#include <QQuickWindow>

namespace Formulo {

namespace {

LaTeXContent::Presentation blockPresentation(BlockMode mode)
{
    switch (mode) {
    case BlockMode::alwaysInline: return LaTeXContent::Presentation::alwaysInlineText;
    case BlockMode::blockText: return LaTeXContent::Presentation::blockText;
    case BlockMode::blockViews: break;
    }
    // blockViews and any value the switch doesn't list end here.
    return LaTeXContent::Presentation::blockViews;
}

LaTeXContent::Presentation placeholder(RenderingStyle style)
{
    switch (style) {
    case RenderingStyle::empty: return LaTeXContent::Presentation::emptyPlaceholder;
    case RenderingStyle::original: return LaTeXContent::Presentation::originalPlaceholder;
    case RenderingStyle::progress:
    case RenderingStyle::wait: break;
    }
    // refresh renders synchronously in wait style, so it never asks for a placeholder with it; any
    // other unlisted style gets the progress placeholder too.
    return LaTeXContent::Presentation::progressPlaceholder;
}

} // namespace

LaTeXContent::LaTeXContent(QQuickItem *parent) : QQuickItem(parent) {}

void LaTeXContent::setLatex(const QString &latex)
{
    if (text == latex)
        return;
    text = latex;
    emit latexChanged();
}

void LaTeXContent::setFontSize(qreal fontSize)
{
    if (size == fontSize)
        return;
    size = fontSize;
    emit fontSizeChanged();
    // Font size is part of the inputs, so this refresh redoes the content.
    refresh();
}

QFont LaTeXContent::font() const
{
    return textFont(viewFont(size));
}

void LaTeXContent::componentComplete()
{
    QQuickItem::componentComplete();
    // The renderer gets the text as it stands now and is owned by this item.
    viewRenderer = new Renderer(text, this);
    // Refreshes before announcing, so listeners to renderedChanged see the new blocks.
    connect(viewRenderer, &Renderer::renderedChanged, this, [this] {
        refresh();
        emit renderedChanged();
    });
    connect(LaTeXSettingsAttached::of(this), &LaTeXSettingsAttached::changed, this, &LaTeXContent::refresh);
    refresh();
}

void LaTeXContent::refresh()
{
    if (!viewRenderer)
        return;
    const RenderingSettings settings = LaTeXSettingsAttached::settingsFor(this);
    // The rendered state is one of the inputs, so finishing a background render always gets past
    // the equality check.
    const Inputs inputs{viewRenderer->rendered(), settings.unencodeHTML,   settings.parsingMode,
                        settings.processEscapes,  settings.errorMode,      settings.blockMode,
                        settings.renderingStyle,  settings.renderingAnimation, viewFont(size)};
    if (shownFor == inputs)
        return;
    shownFor = inputs;
    animation = settings.renderingAnimation;

    const Font font = viewFont(size);
    if (viewRenderer->rendered()) {
        shownBlocks = viewRenderer->blocks();
        shownAs = blockPresentation(settings.blockMode);
    } else {
        const TeXInputOptions texOptions = makeTeXOptions(settings.processEscapes, settings.errorMode);
        const QList<ComponentBlock> parsed = viewRenderer->loadParsedBlocks(settings.unencodeHTML,
                                                                            settings.parsingMode);
        // A cached result is shown at once instead of through a placeholder; wait style blocks
        // here until rendering is done.
        if (settings.renderingStyle == RenderingStyle::wait || viewRenderer->isCached(parsed, font, texOptions)) {
            shownBlocks = viewRenderer->renderSync(parsed, font, texOptions);
            shownAs = blockPresentation(settings.blockMode);
        } else {
            // Cleared so earlier blocks don't stay beside the placeholder.
            shownBlocks.clear();
            shownAs = placeholder(settings.renderingStyle);
            startRendering(settings);
        }
    }
    emit contentChanged();
}

bool LaTeXContent::singleTextRow() const
{
    // True only for block views holding exactly one block that is not a display equation.
    return shownAs == Presentation::blockViews && shownBlocks.size() == 1 && !shownBlocks.first().isDisplayEquation();
}

QVariant LaTeXContent::firstBlock() const
{
    return shownBlocks.isEmpty() ? QVariant() : QVariant::fromValue(shownBlocks.first());
}

void LaTeXContent::startRendering(const RenderingSettings &settings)
{
    // Uses the window's pixel ratio so background images match its screen, or 1 before the item
    // has a window.
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    viewRenderer->renderAsync(settings.unencodeHTML, settings.parsingMode, settings.processEscapes,
                              settings.errorMode, viewFont(size), scale);
}

void LaTeXContent::preload()
{
    if (viewRenderer)
        startRendering(LaTeXSettingsAttached::settingsFor(this));
}

} // namespace Formulo
