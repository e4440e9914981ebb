#pragma once

#include "formulo/Component.h"
#include "formulo/Font.h"
#include "formulo/MathJaxOptions.h"
#include "formulo/RenderingSettings.h"

#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

namespace Formulo {

// TeX input options for the setting values: MathJax's defaults with every
// package we offer, less "noerrors" and "noundefined" unless errors are
// shown as MathJax draws them.
TeXInputOptions makeTeXOptions(bool processEscapes, ErrorMode errorMode);

// The most memory one equation image may take; the TeX decides an image's
// size, and a hostile one may ask for any size at all.
constexpr qsizetype maximumEquationImageBytes = 32 * 1024 * 1024;

// The pixel ratio equation images are drawn at: the primary screen's.
qreal screenScale();

// The options of one conversion of an equation of this kind.
ConversionOptions conversionOptions(ComponentType type);

// An equation's image, drawn black at the screen's pixel ratio; `size` is in
// points. A template image is meant to be tinted with the foreground colour.
struct ComponentImage
{
    QImage image;
    QSizeF size;
    std::optional<QString> errorText;
    ImageRenderingMode renderingMode = ImageRenderingMode::templateImage;
};

// Typesets the equations of one text through MathJax, with the results kept in
// the render cache. One per LaTeX view.
class Renderer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool rendered READ rendered NOTIFY renderedChanged)
    Q_PROPERTY(bool isRendering READ isRendering NOTIFY isRenderingChanged)

public:
    explicit Renderer(const QString &latex, QObject *parent = nullptr);

    QString latex() const { return text; }
    bool rendered() const { return isRendered; }
    bool isRendering() const { return rendering; }
    // The blocks of the asynchronous render, once `rendered`.
    QList<ComponentBlock> blocks() const { return renderedBlocks; }

    // The parse of the text, made once; later calls return the first result.
    QList<ComponentBlock> loadParsedBlocks(bool unencodeHTML, ParsingMode parsingMode);

    // Whether every equation has its SVG record and its image in the cache.
    bool isCached(const QList<ComponentBlock> &blocks, const Font &font, const TeXInputOptions &texOptions) const;

    // Renders on the calling thread. A block that fails is logged and kept as
    // parsed; the others get fresh identities and their SVGs.
    QList<ComponentBlock> renderSync(const QList<ComponentBlock> &blocks, const Font &font,
                                     const TeXInputOptions &texOptions) const;

    // One block's step of renderSync; throws Error.
    static QList<Component> renderComponents(const QList<Component> &components,
                                             const TeXInputOptions &texOptions);

    // Renders blocks on the calling thread, as renderSync does.
    static QList<ComponentBlock> renderBlocks(const QList<ComponentBlock> &blocks,
                                              const TeXInputOptions &texOptions);

    // Parses and renders on the rendering worker, then publishes
    // blocks, isRendering and rendered; does nothing when already started.
    void renderAsync(bool unencodeHTML, ParsingMode parsingMode, bool processEscapes,
                     ErrorMode errorMode, const Font &font, qreal displayScale);

    // The drawn image of an equation, at `scale` or, when 0, the screen's;
    // nothing without an SVG or when the SVG cannot be drawn.
    static std::optional<ComponentImage> componentImage(const Component &component, const Font &font,
                                                        ImageRenderingMode renderingMode, qreal scale = 0);

    // A record's image for this x-height from the image cache, drawn at
    // `scale` and stored there on a miss; nothing when it cannot be drawn.
    static std::optional<QImage> cachedImage(const SVG &svg, qreal xHeight, qreal scale);

signals:
    void renderedChanged();
    void isRenderingChanged();
    void blocksChanged();

private:
    // Shared with a running asynchronous render, which may outlive this object.
    struct Parse
    {
        QMutex mutex;
        std::optional<QList<ComponentBlock>> blocks;
    };

    static QList<ComponentBlock> loadParsedBlocks(Parse &parse, const QString &text, bool unencodeHTML,
                                                  ParsingMode parsingMode);
    void publish(const QList<ComponentBlock> &blocks);

    const QString text;
    bool isRendered = false;
    bool rendering = false;
    QList<ComponentBlock> renderedBlocks;
    std::shared_ptr<Parse> parse = std::make_shared<Parse>();
};

} // namespace Formulo
