/*
 * Shows one AnswerRow from the AnswerRowRef set as its row, and hands the row's kind, gaps, image,
 * plain text and widths to QML, with empty values when no row is set. Painting shifts the row by
 * leftInset minus contentX. If the drawn-ahead pixels match the colour and scale, they are used
 * once; otherwise the text is drawn.
 */
#include "formulo/AnswerRowItem.h"

#include "formulo/EquationImage.h"

#include "QmlValue.h"
#include "SightWatch.h"

#include <QPainter>

namespace Formulo {

AnswerRowItem::AnswerRowItem(QQuickItem *parent)
    : QQuickPaintedItem(parent), sight(std::make_unique<SightWatch>(*this))
{
    setAntialiasing(true);
}

AnswerRowItem::~AnswerRowItem() = default;

void AnswerRowItem::setRow(const QVariant &row)
{
    shown = fromQml<AnswerRowRef>(row);
    const AnswerRow *answerRow = shown.row();
    // The implicit height is the row's extent, or 0 when there is no row.
    setImplicitHeight(answerRow ? answerRow->extent() : 0);
    update();
    emit rowChanged();
}

void AnswerRowItem::setColor(const QColor &color)
{
    // Equal values return early, so bindings see no signal and no repaint is asked for.
    if (foreground == color)
        return;
    foreground = color;
    emit colorChanged();
    update();
}

void AnswerRowItem::setLeftInset(qreal leftInset)
{
    if (inset == leftInset)
        return;
    inset = leftInset;
    emit leftInsetChanged();
    update();
}

AnswerRowItem::Kind AnswerRowItem::kind() const
{
    const AnswerRow *row = shown.row();
    return row ? Kind(row->kind) : Kind::text;
}

qreal AnswerRowItem::gapAbove() const
{
    const AnswerRow *row = shown.row();
    return row ? row->gapAbove : 0;
}

qreal AnswerRowItem::gapBelow() const
{
    const AnswerRow *row = shown.row();
    return row ? row->gapBelow : 0;
}

QVariant AnswerRowItem::image() const
{
    const AnswerRow *row = shown.row();
    return row && row->kind == AnswerRow::Kind::equationImage ? QVariant::fromValue(row->image) : QVariant();
}

qreal AnswerRowItem::imageHeight() const
{
    const AnswerRow *row = shown.row();
    return row && row->kind == AnswerRow::Kind::equationImage ? row->height : 0;
}

QString AnswerRowItem::plainText() const
{
    const AnswerRow *row = shown.row();
    return row ? row->plainText : QString();
}

qreal AnswerRowItem::contentWidth() const
{
    const AnswerRow *row = shown.row();
    return row ? row->contentWidth : 0;
}

bool AnswerRowItem::startsAtRight() const
{
    const AnswerRow *row = shown.row();
    return row && row->startsAtRight;
}

void AnswerRowItem::setContentX(qreal contentX)
{
    if (shift == contentX)
        return;
    shift = contentX;
    emit contentXChanged();
    update();
}

void AnswerRowItem::paint(QPainter *painter)
{
    const AnswerRow *row = shown.row();
    if (!row || !row->text)
        return;
    // The scale the pixels are painted at. It must equal the image's device pixel ratio for take
    // to succeed, for example 2 on a 2x screen with no scaling.
    const qreal scale = painter->device()->devicePixelRatio() * painter->worldTransform().m11();
    // Moving the row left by contentX scrolls a wide row.
    painter->translate(inset - shift, 0);
    if (row->drawnAhead) {
        // take succeeds only once, so later paints draw the text.
        if (const std::optional<QImage> pixels = row->drawnAhead->take(foreground, scale)) {
            painter->drawImage(QPointF(0, 0), *pixels);
            return;
        }
    }
    row->drawText(*painter, foreground);
}

void AnswerRowItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemSceneChange)
        sight->windowChanged(data.window);
}

} // namespace Formulo
