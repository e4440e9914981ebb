#pragma once

#include "views/Scan/CropGeometry.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The crop frame's state in the view finder: the rectangle the user crops
// to, the area it may cover, and the corner a drag holds. Points of a drag
// are in scene coordinates; `viewFinderOrigin` is the view finder's top left
// there. Main thread.
class CropFrame : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QRectF croppingRect READ croppingRect WRITE setCroppingRect NOTIFY croppingRectChanged)
    Q_PROPERTY(QRectF maxCroppingFrame READ maxCroppingFrame NOTIFY maxCroppingFrameChanged)
    Q_PROPERTY(QPointF viewFinderOrigin READ viewFinderOrigin WRITE setViewFinderOrigin NOTIFY viewFinderOriginChanged)
    Q_PROPERTY(bool dragging READ isDragging NOTIFY draggingChanged)

public:
    explicit CropFrame(QObject *parent = nullptr);

    QRectF croppingRect() const { return m_croppingRect; }
    void setCroppingRect(const QRectF &rect);
    QRectF maxCroppingFrame() const { return m_maxCroppingFrame; }
    QPointF viewFinderOrigin() const { return m_viewFinderOrigin; }
    void setViewFinderOrigin(QPointF origin);
    bool isDragging() const { return m_corner.has_value(); }
    std::optional<CropGeometry::Corner> corner() const { return m_corner; }

    // The view finder's size, when first shown and after each change: a new
    // size resets the crop rectangle to the whole maximum frame.
    Q_INVOKABLE void updateMaximumFrame(QSizeF viewFinder);
    // A finger down at `start`, then moved to `current`; the frame follows
    // once the finger has gone the drag threshold.
    Q_INVOKABLE void dragChanged(QPointF start, QPointF current);
    Q_INVOKABLE void dragEnded();

signals:
    void croppingRectChanged();
    void maxCroppingFrameChanged();
    void viewFinderOriginChanged();
    void draggingChanged();

private:
    QRectF m_croppingRect;
    QRectF m_maxCroppingFrame;
    QPointF m_viewFinderOrigin;
    std::optional<CropGeometry::Corner> m_corner;
    std::optional<QPointF> m_startLocation;
};
