/*
 * Declares a painted item that strokes its rounded outline with a gradient. Every property reads
 * its member directly and writes through one shared assign helper, so any change repaints the item
 * and emits appearanceChanged.
 */
#pragma once

#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A rounded rectangle's outline stroked with a two-colour linear gradient
// between unit points of its bounds ((0, 0) top leading, (1, 1) bottom
// trailing): a Rectangle's gradient runs along one axis only.
class GradientStroke : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor startColor MEMBER m_startColor WRITE setStartColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor endColor MEMBER m_endColor WRITE setEndColor NOTIFY appearanceChanged)
    Q_PROPERTY(QPointF startPoint MEMBER m_startPoint WRITE setStartPoint NOTIFY appearanceChanged)
    Q_PROPERTY(QPointF endPoint MEMBER m_endPoint WRITE setEndPoint NOTIFY appearanceChanged)
    Q_PROPERTY(qreal radius MEMBER m_radius WRITE setRadius NOTIFY appearanceChanged)
    Q_PROPERTY(qreal lineWidth MEMBER m_lineWidth WRITE setLineWidth NOTIFY appearanceChanged)

public:
    explicit GradientStroke(QQuickItem *parent = nullptr);

    void setStartColor(const QColor &color) { assign(m_startColor, color); }
    void setEndColor(const QColor &color) { assign(m_endColor, color); }
    void setStartPoint(const QPointF &point) { assign(m_startPoint, point); }
    void setEndPoint(const QPointF &point) { assign(m_endPoint, point); }
    void setRadius(qreal radius) { assign(m_radius, radius); }
    void setLineWidth(qreal width) { assign(m_lineWidth, width); }

    void paint(QPainter *painter) override;

signals:
    void appearanceChanged();

private:
    // Skips equal values, so setting the same colour or point again neither repaints nor signals;
    // the comparison is exact, also for qreal.
    template<typename T>
    void assign(T &member, const T &value)
    {
        if (member == value)
            return;
        member = value;
        update();
        emit appearanceChanged();
    }

    // Default-constructed, so both colours are invalid until set.
    QColor m_startColor;
    QColor m_endColor;
    // By default the gradient runs diagonally, from the top leading to the bottom trailing corner.
    QPointF m_startPoint{0, 0};
    QPointF m_endPoint{1, 1};
    qreal m_radius = 0;
    // One unit wide; paint insets the outline by half of this.
    qreal m_lineWidth = 1;
};
