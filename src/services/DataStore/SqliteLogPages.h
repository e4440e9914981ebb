#pragma once

#include <QHash>
#include <QtGlobal>

// The pages an SQLite write-ahead log ("-wal") holds for its database, read
// as SQLite reads them after a crash: frames in order while their salts
// match the log's header and their running checksum holds, up to the last
// frame that commits. Each page is its newest committed image, which wins
// over the database file's own.
struct SqliteLogPages
{
    qint64 pageSize = 0; // 0: no log, or none whose header holds and that commits
    // The database's size in pages as its last committed transaction left it.
    quint32 databasePages = 0;
    // Page number to its image: pageSize bytes inside the log's data.
    QHash<quint32, const uchar *> pages;

    static SqliteLogPages of(const uchar *data, qint64 size);
};
