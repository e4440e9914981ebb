#pragma once

#include <QMetaObject>

class QQuickItem;
class QQuickWindow;

namespace Formulo {

// Lets a painted item give its backing image up while it is out of sight
// (outside the window, clipped away by an ancestor, or hidden) and paint
// again when it comes back, so answers far up a conversation hold no
// pixels. Checked once per frame, after the frame's polish.
class SightWatch
{
public:
    explicit SightWatch(QQuickItem &item) : item(item) {}
    ~SightWatch();
    SightWatch(const SightWatch &) = delete;
    SightWatch &operator=(const SightWatch &) = delete;

    // From the item's itemChange(ItemSceneChange).
    void windowChanged(QQuickWindow *window);

private:
    void check();
    bool inSight() const;

    QQuickItem &item;
    QMetaObject::Connection frames;
};

} // namespace Formulo
