/*
 * Turns a text into rendered blocks. Parsing runs once per shared parse, under its mutex and
 * optionally after HTML decoding. Each equation is converted through MathJax, with SVG records and
 * conversion failures cached by text, display mode and TeX options, and images cached by SVG and
 * font x-height. renderAsync parses and converts on the worker pool and publishes on the
 * application's thread through a QPointer, so a renderer that was destroyed receives nothing. A
 * block whose conversion throws is logged and kept as parsed, and the other blocks go on.
 */
#include "formulo/Renderer.h"

#include "formulo/Cache.h"
#include "formulo/Errors.h"
#include "formulo/MathJax.h"
#include "formulo/Parser.h"
#include "formulo/RenderingWorker.h"

#include "EquationDrawing.h"
#include "HtmlEntities.h"

#include <QGuiApplication>
#include <QMutexLocker>
#include <QPointer>
#include <QScreen>
#include <QThreadPool>

namespace Formulo {

namespace {

const QStringList &allPackages()
{
    // Every package the TeX input loads; makeTeXOptions trims two of them for non-rendered error
    // modes.
    static const QStringList packages{
        "action",   "ams",       "amscd",        "base",      "bbox",       "boldsymbol",
        "braket",   "bussproofs", "cancel",      "cases",     "centernot",  "color",
        "colortbl", "configmacros", "empheq",    "enclose",   "extpfeil",   "gensymb",
        "html",     "mathtools", "mhchem",       "newcommand", "noerrors",  "noundefined",
        "tagformat", "textcomp", "textmacros",   "unicode",   "upgreek",    "verb",
    };
    return packages;
}

// The same formula inline and as a display equation gets two keys, because display mode is part of
// the conversion options.
SVGCacheKey svgKey(const Component &component, const TeXInputOptions &texOptions)
{
    return {component.text, conversionOptions(component.type), texOptions};
}

} // namespace

qreal screenScale()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen, for example when run headless, images are drawn at a ratio of 1.
    return screen ? screen->devicePixelRatio() : 1.0;
}

TeXInputOptions makeTeXOptions(bool processEscapes, ErrorMode errorMode)
{
    TeXInputOptions options;
    options.processEscapes = processEscapes;
    QStringList packages = allPackages();
    // The packages that render errors into the output are kept only when errorMode is rendered.
    if (errorMode != ErrorMode::rendered) {
        packages.removeOne(QStringLiteral("noerrors"));
        packages.removeOne(QStringLiteral("noundefined"));
    }
    options.packages = packages;
    return options;
}

ConversionOptions conversionOptions(ComponentType type)
{
    ConversionOptions options;
    // Every type except inlineEquation is marked as display, text included, although text is never
    // converted.
    options.display = type != ComponentType::inlineEquation;
    return options;
}

Renderer::Renderer(const QString &latex, QObject *parent) : QObject(parent), text(latex) {}

QList<ComponentBlock> Renderer::loadParsedBlocks(bool unencodeHTML, ParsingMode parsingMode)
{
    // Parses this renderer's own text through its shared parse.
    return loadParsedBlocks(*parse, text, unencodeHTML, parsingMode);
}

QList<ComponentBlock> Renderer::loadParsedBlocks(Parse &parse, const QString &text, bool unencodeHTML,
                                                 ParsingMode parsingMode)
{
    QMutexLocker lock(&parse.mutex);
    // Only the first call parses; later calls return the stored blocks even if unencodeHTML or
    // parsingMode differ.
    if (!parse.blocks)
        parse.blocks = Parser::parseBlocks(unencodeHTML ? decodeHtmlEntities(text) : text, parsingMode);
    return *parse.blocks;
}

bool Renderer::isCached(const QList<ComponentBlock> &blocks, const Font &font,
                        const TeXInputOptions &texOptions) const
{
    // The x-height is measured at most once, and only when some equation has a record.
    std::optional<qreal> fontXHeight;
    for (const ComponentBlock &block : blocks) {
        for (const Component &component : block.components) {
            if (component.type == ComponentType::text)
                continue;
            const std::optional<std::optional<SVG>> record =
                Cache::shared().dataCacheRecord(svgKey(component, texOptions));
            // A record that is absent (outer empty) and one that does not decode (inner empty)
            // both count as not cached.
            if (!record || !*record)
                return false;
            const SVG &svg = **record;
            if (!fontXHeight)
                fontXHeight = xHeight(uiFont(font));
            // Hits only when an image already exists for this SVG at the font's x-height.
            if (!Cache::shared().imageCacheValue({svg, *fontXHeight}))
                return false;
        }
    }
    return true;
}

QList<Component> Renderer::renderComponents(const QList<Component> &components,
                                            const TeXInputOptions &texOptions)
{
    MathJax *mathJax = MathJax::shared();
    // Without an engine, the components come back unrendered and nothing throws.
    if (!mathJax)
        return components;
    QList<Component> rendered;
    for (const Component &component : components) {
        // Once the worker is stopping, the remaining equations pass through unrendered.
        if (component.type == ComponentType::text || RenderingWorker::isStopping()) {
            rendered.append(component);
            continue;
        }
        const SVGCacheKey key = svgKey(component, texOptions);
        // Outer optional: a record was found; inner: it decodes.
        if (std::optional<std::optional<SVG>> record = Cache::shared().dataCacheRecord(key)) {
            if (!*record)
                throw JSONError(QStringLiteral("A cached SVG record does not decode"));
            rendered.append(Component(component.text, component.type, std::move(*record)));
            continue;
        }
        // A failure recorded for this key is thrown again without running MathJax.
        if (const std::optional<QString> failure = Cache::shared().conversionFailure(key))
            throw ConversionFailure(*failure);
        MathJax::Conversion conversion;
        try {
            conversion = mathJax->tex2svg(component.text, key.conversionOptions, DocumentOptions(), texOptions,
                                          SVGOutputOptions());
        } catch (const ConversionFailure &failure) {
            // Recorded before rethrowing so that a later render of the same key fails fast.
            Cache::shared().setConversionFailure(failure.description(), key);
            throw;
        }
        SVG svg = SVG::fromMarkup(conversion.svg, conversion.errorText);
        const std::optional<QByteArray> encoded = svg.encoded();
        if (!encoded)
            throw JSONError(QStringLiteral("An SVG record does not encode as JSON"));
        // The cache gets both the encoded bytes and the decoded record.
        Cache::shared().setDataCacheValue(*encoded, key, svg);
        rendered.append(Component(component.text, component.type, std::move(svg)));
    }
    return rendered;
}

QList<ComponentBlock> Renderer::renderSync(const QList<ComponentBlock> &blocks, const Font &,
                                           const TeXInputOptions &texOptions) const
{
    // The font is not used; only conversion happens here.
    return renderBlocks(blocks, texOptions);
}

QList<ComponentBlock> Renderer::renderBlocks(const QList<ComponentBlock> &blocks, const TeXInputOptions &texOptions)
{
    QList<ComponentBlock> result;
    for (const ComponentBlock &block : blocks) {
        try {
            // Each rendered block gets a new identifier.
            result.append(ComponentBlock{QUuid::createUuid(), renderComponents(block.components, texOptions)});
        } catch (const Error &error) {
            qWarning("%s", qUtf8Printable(QStringLiteral("Error rendering block: ") + error.description()));
            // The whole block is kept as parsed, including any components in it that had already
            // converted.
            result.append(block);
        }
    }
    return result;
}

void Renderer::renderAsync(bool unencodeHTML, ParsingMode parsingMode, bool processEscapes,
                           ErrorMode errorMode, const Font &, qreal)
{
    // A renderer renders at most once; calls made while it is rendering or after it has finished
    // do nothing.
    if (rendering || isRendered)
        return;
    rendering = true;
    emit isRenderingChanged();

    QPointer<Renderer> self(this);
    // The worker captures copies of `parse` and `text`, so it never reads the renderer, which may
    // be destroyed while the worker runs.
    RenderingWorker::pool().start([self, parse = parse, text = text, unencodeHTML, parsingMode, processEscapes,
                                   errorMode] {
        const TeXInputOptions texOptions = makeTeXOptions(processEscapes, errorMode);
        const QList<ComponentBlock> parsed = loadParsedBlocks(*parse, text, unencodeHTML, parsingMode);
        const QList<ComponentBlock> blocks = renderBlocks(parsed, texOptions);
        // Using the application object as the context queues the lambda onto the application's
        // thread.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, blocks] {
            // The QPointer is null if the renderer was destroyed before the result arrived.
            if (self)
                self->publish(blocks);
        });
    });
}

void Renderer::publish(const QList<ComponentBlock> &blocks)
{
    // The blocks are stored before the flags change, so listeners of any of the three signals see
    // them.
    renderedBlocks = blocks;
    emit blocksChanged();
    rendering = false;
    emit isRenderingChanged();
    isRendered = true;
    emit renderedChanged();
}

std::optional<ComponentImage> Renderer::componentImage(const Component &component, const Font &font,
                                                       ImageRenderingMode renderingMode, qreal scale)
{
    if (!component.svg)
        return std::nullopt;
    const std::optional<QImage> image =
        cachedImage(*component.svg, xHeight(uiFont(font)), scale > 0 ? scale : screenScale());
    if (!image)
        return std::nullopt;
    // The size is in device-independent units: the pixel size divided by the image's pixel ratio.
    return ComponentImage{*image, image->deviceIndependentSize(), component.svg->errorText, renderingMode};
}

std::optional<QImage> Renderer::cachedImage(const SVG &svg, qreal xHeight, qreal scale)
{
    const ImageCacheKey key{svg, xHeight};
    if (std::optional<QImage> image = Cache::shared().imageCacheValue(key))
        return image;
    std::optional<QImage> image = drawEquation(svg, xHeight, scale);
    // A drawing that fails is not cached, so the next call tries again.
    if (image)
        Cache::shared().setImageCacheValue(*image, key);
    return image;
}

} // namespace Formulo
