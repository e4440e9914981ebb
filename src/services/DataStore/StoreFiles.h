#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The store's file and the two SQLite keeps beside it: the write-ahead log
// ("-wal") and the log's index ("-shm"). A crash leaves both behind.
namespace StoreFiles {

// The index as it lies beside a log, read before SQLite opens the store:
// opening rebuilds it. None when there is no log, or no index.
std::optional<QByteArray> indexBesideLog(const QString &path);
// A log that holds pages beside a store file that is empty or missing:
// SQLite would delete it on opening, and every row only in it.
bool logWithoutStore(const QString &path);
// Renames the store and what lies beside it aside, as they are:
// "VarloAI.sqlite" becomes "VarloAI.corrupt-20250102-103000-123.sqlite", and
// its -wal and -shm follow, so a stale log is never replayed into the new
// store. The index, when given, is put back as it was before SQLite rebuilt
// it. The store's new path; none when it could not be moved.
std::optional<QString> keepAside(const QString &path, const std::optional<QByteArray> &index);
// The file is shorter than the pages its own header counts. SQLite reads the
// missing end as zeros and its checks pass.
bool isCutShort(const QString &path);

} // namespace StoreFiles
