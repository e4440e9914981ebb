#include "formulo/MarkdownDocument.h"

#include "GlyphCaching.h"
#include "MarkdownBuilder.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTextCursor>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>

#include <cmath>
#include <limits>

namespace Formulo {

MarkdownDocument::MarkdownDocument(const QString &markdown, const Style &style)
    : textDocument(std::make_unique<QTextDocument>()), style(style)
{
    textDocument->setUndoRedoEnabled(false);
    textDocument->setDocumentMargin(0);
    textDocument->setDefaultFont(style.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(style.alignment);
    textDocument->setDefaultTextOption(option);
    MarkdownBuilder(*textDocument, style).build(markdown);
    keepGlyphsOfLongBlocks(*textDocument);
}

MarkdownDocument::~MarkdownDocument() = default;

namespace {

// Texts shorter than this lay out whole in a few milliseconds.
constexpr int shortestCutText = 16 * 1024;
// Lines laid out below the height seen, so the last line seen breaks where
// it does in the whole text.
constexpr int linesBeyond = 3;

} // namespace

std::unique_ptr<MarkdownDocument> MarkdownDocument::seenDownTo(const QString &markdown, const Style &style,
                                                               qreal width, qreal seenHeight)
{
    auto document = std::make_unique<MarkdownDocument>(markdown, style);
    const int length = document->textDocument->characterCount();
    const qreal enough = seenHeight + linesBeyond * QFontMetricsF(style.font).lineSpacing();
    for (int kept = shortestCutText; kept < length; kept *= 4) {
        if (!document)
            document = std::make_unique<MarkdownDocument>(markdown, style);
        QTextCursor cut(document->textDocument.get());
        cut.setPosition(kept);
        // Cutting through a table would reshape the cells above the cut.
        if (cut.currentTable())
            continue;
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        document->setWidth(width);
        if (document->height() >= enough)
            return document;
        document.reset();
    }
    if (!document)
        document = std::make_unique<MarkdownDocument>(markdown, style);
    document->setWidth(width);
    return document;
}

void MarkdownDocument::setWidth(qreal width)
{
    textDocument->setTextWidth(width);
}

qreal MarkdownDocument::height() const
{
    return textDocument->size().height();
}

qreal MarkdownDocument::laidOutWidth() const
{
    return textDocument->idealWidth();
}

void MarkdownDocument::draw(QPainter &painter) const
{
    draw(painter, -std::numeric_limits<qreal>::infinity(), std::numeric_limits<qreal>::infinity());
}

void MarkdownDocument::moveToThread(QThread *thread)
{
    textDocument->moveToThread(thread);
}

void MarkdownDocument::draw(QPainter &painter, qreal top, qreal bottom) const
{
    QAbstractTextDocumentLayout::PaintContext context;
    if (std::isfinite(top) && std::isfinite(bottom))
        context.clip = QRectF(-1e6, top, 2e6, bottom - top);
    context.palette.setColor(QPalette::Text, style.foreground);
    context.palette.setColor(QPalette::WindowText, style.foreground);
    textDocument->documentLayout()->draw(&painter, context);

    // Block quotes: a bar beside every block inside one, on the side its text
    // starts from.
    QColor bar = style.foreground;
    bar.setAlphaF(bar.alphaF() * 0.3);
    const qreal barWidth = qMax<qreal>(2, QFontInfo(style.font).pixelSize() * 0.15);
    const qreal width = textDocument->documentLayout()->frameBoundingRect(textDocument->rootFrame()).width();
    for (QTextBlock block = textDocument->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const QVariantList bars = format.property(MarkdownBuilder::quoteBarsProperty).toList();
        if (bars.isEmpty())
            continue;
        const QRectF rect = textDocument->documentLayout()->blockBoundingRect(block);
        if (rect.bottom() < top || rect.top() > bottom)
            continue;
        const bool rightToLeft = format.layoutDirection() == Qt::RightToLeft;
        for (const QVariant &offset : bars) {
            const qreal x = rightToLeft ? width - offset.toReal() - barWidth : offset.toReal();
            painter.fillRect(QRectF(x, rect.top(), barWidth, rect.height()), bar);
        }
    }
}

} // namespace Formulo
