#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A rounded rectangle blurred as a shadow is: a Gaussian falloff of
// `glowRadius` points across its edge, in `color`. The shape fills the item
// less `reach` points on every side, where the falloff fades out. Painted
// once per size or setting; it needs no effect module nor a shader of its own.
class RoundedGlow : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal shapeRadius READ shapeRadius WRITE setShapeRadius NOTIFY shapeRadiusChanged)
    Q_PROPERTY(qreal glowRadius READ glowRadius WRITE setGlowRadius NOTIFY glowRadiusChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal reach READ reach NOTIFY glowRadiusChanged)

public:
    explicit RoundedGlow(QQuickItem *parent = nullptr);

    qreal shapeRadius() const { return m_shapeRadius; }
    void setShapeRadius(qreal radius);
    qreal glowRadius() const { return m_glowRadius; }
    void setGlowRadius(qreal radius);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // How far the falloff reaches outside the shape.
    qreal reach() const { return 2 * m_glowRadius; }

    void paint(QPainter *painter) override;

signals:
    void shapeRadiusChanged();
    void glowRadiusChanged();
    void colorChanged();

private:
    qreal m_shapeRadius = 0;
    qreal m_glowRadius = 0;
    QColor m_color = Qt::black;
};
