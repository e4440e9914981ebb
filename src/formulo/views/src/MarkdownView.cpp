#include "formulo/MarkdownView.h"

#include "SightWatch.h"

#include "formulo/ViewFont.h"

namespace Formulo {

MarkdownView::MarkdownView(QQuickItem *parent)
    : QQuickPaintedItem(parent), sight(std::make_unique<SightWatch>(*this))
{
    setAntialiasing(true);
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
    const Qt::Alignment alignment = centred ? Qt::AlignHCenter : Qt::AlignLeft;
    if (theme.alignment == alignment)
        return;
    theme.alignment = alignment;
    emit themeChanged();
    rebuild();
}

void MarkdownView::setAvailableWidth(qreal width)
{
    if (available == width)
        return;
    available = width;
    emit availableWidthChanged();
    measure();
    layOut();
}

void MarkdownView::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    rebuild();
}

void MarkdownView::rebuild()
{
    if (!isComponentComplete())
        return;
    MarkdownDocument::Style style = theme;
    style.font = textFont(viewFont(size));
    if (weight > 0)
        style.font.setWeight(QFont::Weight(weight));
    style.foreground = foreground;
    style.link = link;
    built = std::make_unique<MarkdownDocument>(markdown, style);
    laidOut = false;
    measure();
    // Made before its width is set, it is laid out once the width comes or
    // at the frame's polish, whichever is first: not unwrapped first and
    // then again.
    if (widthValid())
        layOut();
    else
        polish();
}

void MarkdownView::measure()
{
    if (!built || available < 0)
        return;
    built->setWidth(available);
    if (fitted != built->laidOutWidth()) {
        fitted = built->laidOutWidth();
        emit contentWidthChanged();
    }
}

void MarkdownView::layOut()
{
    if (!built)
        return;
    laidOut = true;
    built->setWidth(widthValid() && width() > 0 ? width() : -1);
    setImplicitHeight(built->height());
    update();
}

void MarkdownView::updatePolish()
{
    if (!laidOut)
        layOut();
}

void MarkdownView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        layOut();
}

void MarkdownView::paint(QPainter *painter)
{
    if (built)
        built->draw(*painter);
}

void MarkdownView::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemSceneChange)
        sight->windowChanged(data.window);
}

} // namespace Formulo
