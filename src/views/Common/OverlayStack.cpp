/*
 * Keeps the open overlays as guarded pointers, oldest first; the top is the last entry still
 * alive. Both raise and lower note the old top, edit the list, then let update drop cleared
 * entries and emit topChanged only when the top differs from the one noted.
 */
#include "views/Common/OverlayStack.h"

#include <algorithm>

OverlayStack::OverlayStack(QObject *parent)
    : QObject(parent)
{
}

QObject *OverlayStack::top() const
{
    for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

void OverlayStack::raise(QObject *overlay)
{
    if (!overlay)
        return;
    QObject *previousTop = top();
    // Erasing first moves an overlay raised again to the end, so it is never listed twice.
    std::erase_if(m_open, [overlay](const QPointer<QObject> &open) { return open == overlay || !open; });
    m_open.emplace_back(overlay);
    connect(overlay, &QObject::destroyed, this, &OverlayStack::forgetDeleted, Qt::UniqueConnection);
    update(previousTop);
}

void OverlayStack::lower(QObject *overlay)
{
    QObject *previousTop = top();
    std::erase_if(m_open, [overlay](const QPointer<QObject> &open) { return open == overlay || !open; });
    update(previousTop);
}

void OverlayStack::forgetDeleted()
{
    // Its pointer is already cleared: whether it was on top is not known.
    update(nullptr);
}

void OverlayStack::update(QObject *previousTop)
{
    std::erase_if(m_open, [](const QPointer<QObject> &open) { return !open; });
    if (top() != previousTop)
        emit topChanged();
}
