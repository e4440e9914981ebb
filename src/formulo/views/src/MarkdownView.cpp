/*
 * A QML item that shows markdown through a MarkdownDocument. Each setter ignores a value equal to
 * the current one; otherwise it stores the value, emits its signal and rebuilds the whole document
 * in the new style. Builds wait until the component is complete, so the properties QML sets at
 * creation lead to a single build.
 */
#include "formulo/MarkdownView.h"

#include "formulo/ViewFont.h"

namespace Formulo {

MarkdownView::MarkdownView(QQuickItem *parent)
    : FittedTextItem(parent)
{
}

MarkdownView::~MarkdownView() = default;

void MarkdownView::setText(const QString &text)
{
    if (markdown == text)
        return;
    markdown = text;
    emit textChanged();
    rebuild();
}

void MarkdownView::setFontSize(qreal fontSize)
{
    if (size == fontSize)
        return;
    size = fontSize;
    emit fontSizeChanged();
    rebuild();
}

void MarkdownView::setColor(const QColor &color)
{
    if (foreground == color)
        return;
    foreground = color;
    emit colorChanged();
    rebuild();
}

void MarkdownView::setLinkColor(const QColor &color)
{
    if (link == color)
        return;
    link = color;
    emit linkColorChanged();
    rebuild();
}

void MarkdownView::setFontWeight(int fontWeight)
{
    if (weight == fontWeight)
        return;
    weight = fontWeight;
    emit themeChanged();
    rebuild();
}

void MarkdownView::setCodeColor(const QColor &color)
{
    if (theme.codeForeground == color)
        return;
    theme.codeForeground = color;
    emit themeChanged();
    rebuild();
}

void MarkdownView::setCodeWeight(int codeWeight)
{
    if (theme.codeWeight == codeWeight)
        return;
    theme.codeWeight = codeWeight;
    emit themeChanged();
    rebuild();
}

void MarkdownView::setHtmlLineBreaks(bool breaks)
{
    if (theme.htmlLineBreaks == breaks)
        return;
    theme.htmlLineBreaks = breaks;
    emit themeChanged();
    rebuild();
}

void MarkdownView::setCentred(bool centred)
{
    // true maps to AlignHCenter and false to AlignLeft; the compare is on the alignment, so false
    // on a left-aligned view changes nothing.
    const Qt::Alignment alignment = centred ? Qt::AlignHCenter : Qt::AlignLeft;
    if (theme.alignment == alignment)
        return;
    theme.alignment = alignment;
    emit themeChanged();
    rebuild();
}

void MarkdownView::setLetterSpacing(qreal letterSpacing)
{
    if (spacing == letterSpacing)
        return;
    spacing = letterSpacing;
    emit themeChanged();
    rebuild();
}

void MarkdownView::componentComplete()
{
    FittedTextItem::componentComplete();
    rebuild();
}

void MarkdownView::rebuild()
{
    // Before componentComplete nothing is built; componentComplete then builds once.
    if (!isComponentComplete())
        return;
    // The theme carries code colour, code weight, line breaks and alignment; font, weight, letter
    // spacing and colours are laid over it.
    MarkdownDocument::Style style = theme;
    style.font = textFont(viewFont(size));
    // A weight of 0 or less keeps the font's own weight, and a letter spacing of 0 leaves the
    // spacing alone.
    if (weight > 0)
        style.font.setWeight(QFont::Weight(weight));
    if (spacing != 0)
        style.font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    style.foreground = foreground;
    style.link = link;
    // The whole text is built, not a prefix, and replaces the previous document.
    built = std::make_unique<MarkdownDocument>(markdown, style);
    textRemade();
}

void MarkdownView::paint(QPainter *painter)
{
    // Nothing is painted before the first build.
    if (built)
        built->draw(*painter);
}

} // namespace Formulo
