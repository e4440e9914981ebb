#pragma once

#include <QList>
#include <QString>

// Damages a conversation store file the way a failing disk does: whole pages
// overwritten with garbage, the file's header left sound.
namespace StoreDamage {

// Moves everything in the write-ahead log into the file itself, so the file's
// pages are the ones every connection reads next. False on failure.
bool checkpoint(const QString &path);
// The pages of a table or index in the order of its tree, the root first and
// then its leaves left to right; empty on failure.
QList<int> pagesOf(const QString &path, const QString &name);
// Only the leaves, left to right.
QList<int> leavesOf(const QString &path, const QString &name);
// Overwrites each page with a fill byte. False on failure.
bool overwritePages(const QString &path, const QList<int> &pages);

} // namespace StoreDamage
