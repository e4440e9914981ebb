/*
 * Walks the QQuickItem tree depth first, each item before its children, with every search built on
 * all() or first() and a predicate.
 */
#include "support/ItemTree.h"

#include <QQuickItem>

namespace ItemTree {

QList<QQuickItem *> all(QQuickItem *root, const Match &matches)
{
    QList<QQuickItem *> found;
    if (!root)
        return found;
    // The root is tested before its children, so a matching root comes first in the list.
    if (matches(root))
        found << root;
    for (QQuickItem *child : root->childItems())
        found << all(child, matches);
    return found;
}

QQuickItem *first(QQuickItem *root, const Match &matches)
{
    if (!root)
        return nullptr;
    if (matches(root))
        return root;
    for (QQuickItem *child : root->childItems()) {
        // Returns at the first match in depth-first order, so a match deep in an earlier child
        // wins over a later sibling.
        if (QQuickItem *found = first(child, matches))
            return found;
    }
    return nullptr;
}

QList<QQuickItem *> allNamed(QQuickItem *root, const QString &objectName)
{
    return all(root, [&](QQuickItem *item) { return item->objectName() == objectName; });
}

QQuickItem *named(QQuickItem *root, const QString &objectName)
{
    return first(root, [&](QQuickItem *item) { return item->objectName() == objectName; });
}

QQuickItem *shownNamed(QQuickItem *root, const QString &objectName)
{
    return first(root, [&](QQuickItem *item) { return item->isVisible() && item->objectName() == objectName; });
}

QRectF sceneRect(const QQuickItem *item)
{
    // Maps the item's own rectangle through every ancestor, so scaling and rotation are included;
    // the result is the bounding box.
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QList<QQuickItem *> sidewaysScrollers(QQuickItem *root)
{
    return all(root, [](QQuickItem *item) {
        // inherits() also matches subclasses of QQuickFlickable; flickableDirection must equal 1.
        return item->inherits("QQuickFlickable") && item->property("flickableDirection").toInt() == 1;
    });
}

} // namespace ItemTree
