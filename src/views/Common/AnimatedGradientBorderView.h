#pragma once

#include <QDateTime>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A thin rounded border, laid over another view and filling it, whose aurora
// gradient travels around it once every five seconds. The phase comes from
// the wall clock, so every border on screen runs in step. Takes no input.
class AnimatedGradientBorderView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY darkChanged)

public:
    static constexpr qreal period = 5.0; // seconds per turn
    static constexpr qreal cornerRadius = 18;
    static constexpr qreal lineWidth = 2; // centred on the edge; the inner half shows

    explicit AnimatedGradientBorderView(QQuickItem *parent = nullptr);

    bool isDark() const { return m_dark; }
    void setDark(bool dark);

    // The fraction of the current period at the given time, in [0, 1).
    static qreal phase(const QDateTime &time);
    // Where the gradient starts, in unit coordinates with (0, 0) at the top
    // leading corner: once around the square's edge, clockwise, from there.
    static QPointF startPoint(qreal phase);
    // The start's mirror through the centre.
    static QPointF endPoint(qreal phase);

    // Draws the frame of the given time.
    void paintAt(QPainter *painter, const QDateTime &time) const;
    void paint(QPainter *painter) override;

signals:
    void darkChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    bool m_dark = true;
    QMetaObject::Connection m_frames;
};
