/*
 * Keeps the crop rectangle in view-finder points and turns scene-coordinate drags into corner
 * drags through CropGeometry. A drag latches the nearest corner once it passes the threshold. Each
 * later move is applied as the distance from the previously reported point. dragEnded clears both,
 * so the next drag picks its corner anew.
 */
#include "views/Scan/CropFrame.h"

#include <QLineF>

CropFrame::CropFrame(QObject *parent)
    : QObject(parent)
{
}

void CropFrame::setCroppingRect(const QRectF &rect)
{
    if (m_croppingRect == rect)
        return;
    m_croppingRect = rect;
    emit croppingRectChanged();
}

void CropFrame::setViewFinderOrigin(QPointF origin)
{
    if (m_viewFinderOrigin == origin)
        return;
    m_viewFinderOrigin = origin;
    emit viewFinderOriginChanged();
}

void CropFrame::updateMaximumFrame(QSizeF viewFinder)
{
    const QRectF candidate = CropGeometry::maximumFrame(viewFinder);
    if (m_maxCroppingFrame == candidate)
        return;
    m_maxCroppingFrame = candidate;
    emit maxCroppingFrameChanged();
    // A new maximum replaces the crop rectangle; an unchanged size returns early and keeps the
    // user's crop.
    setCroppingRect(candidate);
}

void CropFrame::dragChanged(QPointF start, QPointF current)
{
    // Before a corner is held, start (100,100) and current (105,105) are about 7.1 apart, below
    // 10, so nothing moves; once held, no threshold applies.
    if (!m_corner && QLineF(start, current).length() < CropGeometry::dragThreshold)
        return;
    if (!m_corner) {
        // The rectangle is in view-finder points, so the scene point is shifted by the view
        // finder's origin first.
        m_corner = CropGeometry::nearestCorner(m_croppingRect, start - m_viewFinderOrigin);
        emit draggingChanged();
    }
    // The first move uses `start`, so the whole distance counted against the threshold is applied:
    // (100,100) to (108,106) gives delta (8,6). Later moves use the last point, so deltas never
    // add up twice.
    const QPointF reference = m_startLocation.value_or(start);
    setCroppingRect(CropGeometry::dragged(m_croppingRect, m_maxCroppingFrame, *m_corner, current - reference));
    m_startLocation = current;
}

void CropFrame::dragEnded()
{
    m_startLocation.reset();
    if (m_corner) {
        m_corner.reset();
        emit draggingChanged();
    }
}
