#pragma once

#include "formulo/AnswerRows.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace Formulo {

class SightWatch;

// One row of a laid-out answer, with the room its paragraph leaves above and
// below it: draws a band of text itself, and tells what an equation row shows.
class AnswerRowItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // Room on the leading side, before the row's content.
    Q_PROPERTY(qreal leftInset READ leftInset WRITE setLeftInset NOTIFY leftInsetChanged)
    Q_PROPERTY(Kind kind READ kind NOTIFY rowChanged)
    Q_PROPERTY(qreal gapAbove READ gapAbove NOTIFY rowChanged)
    Q_PROPERTY(qreal gapBelow READ gapBelow NOTIFY rowChanged)
    Q_PROPERTY(QVariant image READ image NOTIFY rowChanged)
    Q_PROPERTY(qreal imageHeight READ imageHeight NOTIFY rowChanged)
    Q_PROPERTY(QString plainText READ plainText NOTIFY rowChanged)
    // The row's content, wider than the row where a table's words cannot fit.
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY rowChanged)
    // A wide content whose start is at its right end, shown from there.
    Q_PROPERTY(bool startsAtRight READ startsAtRight NOTIFY rowChanged)
    // How far the content is dragged sideways.
    Q_PROPERTY(qreal contentX READ contentX WRITE setContentX NOTIFY contentXChanged)

public:
    enum class Kind { text, equationImage, equationText };
    Q_ENUM(Kind)

    explicit AnswerRowItem(QQuickItem *parent = nullptr);
    ~AnswerRowItem() override;

    QVariant row() const { return QVariant::fromValue(shown); }
    void setRow(const QVariant &row);
    QColor color() const { return foreground; }
    void setColor(const QColor &color);
    qreal leftInset() const { return inset; }
    void setLeftInset(qreal inset);
    Kind kind() const;
    qreal gapAbove() const;
    qreal gapBelow() const;
    QVariant image() const;
    qreal imageHeight() const;
    QString plainText() const;
    qreal contentWidth() const;
    bool startsAtRight() const;
    qreal contentX() const { return shift; }
    void setContentX(qreal contentX);

    void paint(QPainter *painter) override;

signals:
    void rowChanged();
    void colorChanged();
    void leftInsetChanged();
    void contentXChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    AnswerRowRef shown;
    QColor foreground = Qt::black;
    qreal inset = 0;
    qreal shift = 0;
    std::unique_ptr<SightWatch> sight;
};

} // namespace Formulo
