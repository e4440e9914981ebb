#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

class QQuickItem;

// Searches of the item tree below (and including) a root, in tree order.
// Views made by repeaters and loaders hang in the item tree, not always in
// the object tree, so findChild() misses them.
namespace ItemTree {

using Match = std::function<bool(QQuickItem *)>;

QList<QQuickItem *> all(QQuickItem *root, const Match &matches);
// The first that matches; null when none does or root is null.
QQuickItem *first(QQuickItem *root, const Match &matches);
QList<QQuickItem *> allNamed(QQuickItem *root, const QString &objectName);
QQuickItem *named(QQuickItem *root, const QString &objectName);
// The first of this name that is visible, as a student could reach it.
QQuickItem *shownNamed(QQuickItem *root, const QString &objectName);
// The flickables that scroll sideways only, as a wide formula's or table's row.
QList<QQuickItem *> sidewaysScrollers(QQuickItem *root);
// Where the item lies in its window, in points.
QRectF sceneRect(const QQuickItem *item);

} // namespace ItemTree
