#pragma once

#include "formulo/Renderer.h"
#include "formulo/RenderingSettings.h"

#include <QFont>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace Formulo {

// What a LaTeX view shows, decided each time its inputs change: the blocks
// its renderer published; else the blocks typeset at once when all are
// cached or the rendering style waits; else a placeholder while the renderer
// typesets in the background. Owns the view's one renderer, made from the
// text the view had when it was completed.
class LaTeXContent : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString latex READ latex WRITE setLatex NOTIFY latexChanged)
    // Points; 0 stands for the body text style.
    Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(QFont font READ font NOTIFY fontSizeChanged)
    // True once the background render has published its blocks.
    Q_PROPERTY(bool rendered READ rendered NOTIFY renderedChanged)
    Q_PROPERTY(Presentation presentation READ presentation NOTIFY contentChanged)
    Q_PROPERTY(QVariant blocks READ blocks NOTIFY contentChanged)
    // Block views of one block that is not a lone display equation are that
    // block's running text alone: shown without the stack around it.
    Q_PROPERTY(bool singleTextRow READ singleTextRow NOTIFY contentChanged)
    Q_PROPERTY(QVariant firstBlock READ firstBlock NOTIFY contentChanged)
    Q_PROPERTY(int animationDuration READ animationDuration NOTIFY contentChanged)
    Q_PROPERTY(int animationEasing READ animationEasing NOTIFY contentChanged)

public:
    enum class Presentation {
        emptyPlaceholder,
        originalPlaceholder,
        progressPlaceholder,
        alwaysInlineText, // the blocks as one running text, display equations inline
        blockText,        // the blocks as one running text, display equations on lines of their own
        blockViews,       // a stack of block rows
    };
    Q_ENUM(Presentation)

    explicit LaTeXContent(QQuickItem *parent = nullptr);

    QString latex() const { return text; }
    void setLatex(const QString &latex);
    qreal fontSize() const { return size; }
    void setFontSize(qreal fontSize);
    QFont font() const;
    // Made when the view is completed; null before.
    Renderer *renderer() const { return viewRenderer; }
    bool rendered() const { return viewRenderer && viewRenderer->rendered(); }
    Presentation presentation() const { return shownAs; }
    QVariant blocks() const { return QVariant::fromValue(shownBlocks); }
    const QList<ComponentBlock> &shownBlockList() const { return shownBlocks; }
    bool singleTextRow() const;
    QVariant firstBlock() const;
    int animationDuration() const { return animation ? animation->durationMs : 0; }
    int animationEasing() const { return animation ? int(animation->curve.type()) : 0; }

    // Starts typesetting in the background before the view is shown.
    Q_INVOKABLE void preload();

signals:
    void latexChanged();
    void fontSizeChanged();
    void renderedChanged();
    void contentChanged();

protected:
    void componentComplete() override;

private:
    // Everything the content depends on, to skip rebuilding when nothing did.
    struct Inputs
    {
        bool rendered = false;
        bool unencodeHTML = false;
        ParsingMode parsingMode = ParsingMode::onlyEquations;
        bool processEscapes = false;
        ErrorMode errorMode = ErrorMode::original;
        BlockMode blockMode = BlockMode::blockViews;
        RenderingStyle renderingStyle = RenderingStyle::wait;
        std::optional<RenderingAnimation> animation;
        Font font;

        friend bool operator==(const Inputs &, const Inputs &) = default;
    };

    void refresh();
    void startRendering(const RenderingSettings &settings);

    QString text;
    qreal size = 0;
    Renderer *viewRenderer = nullptr;
    std::optional<Inputs> shownFor;
    Presentation shownAs = Presentation::blockViews;
    QList<ComponentBlock> shownBlocks;
    std::optional<RenderingAnimation> animation;
};

} // namespace Formulo
