#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "views/Common/BorderGradientMotion.h"

// Draws the travelling border: a rounded band `lineWidth` wide along the
// inside of the item's edge, coloured by a linear gradient from startColor
// to endColor between the motion's end points over the centred square as
// wide as the item. The band's shape is made once per size; a step of the
// motion only recolours its corners, so a frame costs next to nothing.
class GradientBorderRing : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BorderGradientMotion *motion READ motion WRITE setMotion NOTIFY motionChanged)
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY colorsChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY shapeChanged)

public:
    explicit GradientBorderRing(QQuickItem *parent = nullptr);

    BorderGradientMotion *motion() const { return m_motion; }
    void setMotion(BorderGradientMotion *motion);
    QColor startColor() const { return m_startColor; }
    void setStartColor(const QColor &color);
    QColor endColor() const { return m_endColor; }
    void setEndColor(const QColor &color);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);

signals:
    void motionChanged();
    void colorsChanged();
    void shapeChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void reshape();
    QSGNode *updateVertexNode(QSGNode *node);
    QSGNode *updatePaintedNode(QSGNode *node);

    QPointer<BorderGradientMotion> m_motion;
    QMetaObject::Connection m_motionSteps;
    QColor m_startColor;
    QColor m_endColor;
    qreal m_cornerRadius = 0;
    qreal m_lineWidth = 1;
    QList<QPointF> m_triangles;
    bool m_reshaped = true;
};
