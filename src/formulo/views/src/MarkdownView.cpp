#include "formulo/MarkdownView.h"

#include "formulo/ViewFont.h"

namespace Formulo {

MarkdownView::MarkdownView(QQuickItem *parent) : QQuickPaintedItem(parent)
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
    built = std::make_unique<MarkdownDocument>(markdown,
                                               MarkdownDocument::Style{textFont(viewFont(size)), foreground, link});
    setImplicitWidth(built->naturalWidth());
    measure();
    layOut();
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
    built->setWidth(widthValid() && width() > 0 ? width() : -1);
    setImplicitHeight(built->height());
    update();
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

} // namespace Formulo
