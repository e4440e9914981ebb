#pragma once

#include "formulo/RenderingSettings.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace Formulo {

// One of an equation row's two number slots. The number shows on the side
// the numbering mode names; on the other side its twin takes the same room
// undrawn, so the equation stays centred.
class EquationNumber : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int blockIndex READ blockIndex WRITE setBlockIndex NOTIFY blockIndexChanged)
    Q_PROPERTY(EquationSide side READ side WRITE setSide NOTIFY sideChanged)
    Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QString text READ text NOTIFY slotChanged)
    Q_PROPERTY(bool numberShown READ numberShown NOTIFY slotChanged)

public:
    enum class EquationSide { left, right };
    Q_ENUM(EquationSide)

    struct Slot
    {
        bool present = false;
        QString text;
        bool shown = false; // false: takes its room undrawn
        qreal leadingPadding = 0;
        qreal trailingPadding = 0;

        static Slot make(EquationSide side, int blockIndex, const RenderingSettings &settings);
    };

    explicit EquationNumber(QQuickItem *parent = nullptr);

    int blockIndex() const { return index; }
    void setBlockIndex(int blockIndex);
    EquationSide side() const { return slotSide; }
    void setSide(EquationSide side);
    qreal fontSize() const { return size; }
    void setFontSize(qreal fontSize);
    QColor color() const { return foreground; }
    void setColor(const QColor &color);
    QString text() const { return current.text; }
    bool numberShown() const { return current.present && current.shown; }

    void paint(QPainter *painter) override;

signals:
    void blockIndexChanged();
    void sideChanged();
    void fontSizeChanged();
    void colorChanged();
    void slotChanged();

protected:
    void componentComplete() override;

private:
    void refresh();

    int index = 0;
    EquationSide slotSide = EquationSide::left;
    qreal size = 0;
    QColor foreground = Qt::black;
    Slot current;
};

} // namespace Formulo
