#pragma once

#include "views/Common/GradientText.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A rounded rectangle filled with a catalogue gradient laid over its own
// bounds, from the top leading to the bottom trailing corner for the shared
// gradients (a plain Rectangle's gradient runs only along one axis).
class GradientRectangle : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GradientText::Gradient gradient READ gradient WRITE setGradient NOTIFY gradientChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY darkChanged)

public:
    explicit GradientRectangle(QQuickItem *parent = nullptr);

    GradientText::Gradient gradient() const { return m_gradient; }
    void setGradient(GradientText::Gradient gradient);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool isDark() const { return m_dark; }
    void setDark(bool dark);

    void paint(QPainter *painter) override;

signals:
    void gradientChanged();
    void radiusChanged();
    void darkChanged();

private:
    GradientText::Gradient m_gradient = GradientText::Mint;
    qreal m_radius = 0;
    bool m_dark = true;
};
