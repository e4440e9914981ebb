#include "SightWatch.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace Formulo {

namespace {

// Kept a little beyond the edges, so a slow scroll does not repaint a row
// on every frame it crosses the edge.
constexpr qreal margin = 120;

} // namespace

SightWatch::~SightWatch()
{
    QObject::disconnect(frames);
}

void SightWatch::windowChanged(QQuickWindow *window)
{
    QObject::disconnect(frames);
    if (window)
        frames = QObject::connect(window, &QQuickWindow::afterAnimating, &item, [this] { check(); });
}

void SightWatch::check()
{
    const bool seen = item.isVisible() && inSight();
    if (seen == item.flags().testFlag(QQuickItem::ItemHasContents))
        return;
    if (seen) {
        item.setFlag(QQuickItem::ItemHasContents, true);
        item.update();
    } else {
        // Marked changed while it still has contents: the window then drops
        // its node, and the node's image with it.
        item.update();
        item.setFlag(QQuickItem::ItemHasContents, false);
    }
}

bool SightWatch::inSight() const
{
    const QQuickWindow *window = item.window();
    QRectF seen = item.mapRectToScene(item.boundingRect())
                      .intersected(QRectF(QPointF(0, 0), window->size()).adjusted(-margin, -margin, margin, margin));
    for (const QQuickItem *above = item.parentItem(); above && !seen.isEmpty(); above = above->parentItem()) {
        if (above->clip())
            seen = seen.intersected(above->mapRectToScene(above->boundingRect()).adjusted(-margin, -margin, margin, margin));
    }
    return !seen.isEmpty();
}

} // namespace Formulo
