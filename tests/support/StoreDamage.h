#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Damages a conversation store file the way a failing disk does: whole pages
// overwritten with garbage, a torn header, a file cut short.
namespace StoreDamage {

// Moves everything in the write-ahead log into the file itself, so the file's
// pages are the ones every connection reads next. False on failure.
bool checkpoint(const QString &path);
// The pages of a table or index in the order of its tree, the root first and
// then its leaves left to right; empty on failure.
QList<int> pagesOf(const QString &path, const QString &name);
// Only the leaves, left to right.
QList<int> leavesOf(const QString &path, const QString &name);
// The overflow pages of the table's long rows, in the order of the tree.
QList<int> overflowPagesOf(const QString &path, const QString &name);
// The `id` of each row of "ConversationEntity" or "MessageEntity" that lies on
// one of these pages.
QStringList idsOnPages(const QString &path, const QString &table, const QList<int> &pages);
// The file's page size as its header gives it; 0 on failure.
int pageSize(const QString &path);
// The first page of the freelist; 0 when nothing is free.
int freelistTrunk(const QString &path);
// Overwrites each page with a fill byte. False on failure.
bool overwritePages(const QString &path, const QList<int> &pages);
// Writes `bytes` over the file's own at `offset`. False on failure.
bool overwriteBytes(const QString &path, qint64 offset, const QByteArray &bytes);
// Cuts `bytes` off the file's end, the way a copy that stopped early does. False on failure.
bool cutShort(const QString &path, int bytes);

} // namespace StoreDamage
