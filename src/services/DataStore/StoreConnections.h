#pragma once

#include "platform/Result.h"
#include "services/DataStore/SqliteConnection.h"
#include "services/DataStore/StoreSalvage.h"

#include <QString>

#include <memory>

// The main thread reads through `reader`, the reader thread through
// `background`, the writer thread writes through `writer`; an in-memory store
// has one connection for all. `writer` is null when the store could not be
// opened for writing, the others too when it could not be read either.
struct StoreConnections
{
    std::shared_ptr<SqliteConnection> reader;
    std::shared_ptr<SqliteConnection> background;
    std::shared_ptr<SqliteConnection> writer;

    // The database file at `path`, in WAL mode with the schema in place. A
    // file that is not a database, or is corrupt, is renamed aside with a
    // timestamp and a fresh store started with the rows that still read off
    // its pages; nothing ever writes over it. A
    // store that cannot be written (a read-only folder, a full disk) is opened
    // for reading only, so what it holds still shows. Every failure is
    // recorded as a non-fatal error.
    static StoreConnections openFile(const QString &path);
    // The database file at `path` for reading and writing, as openFile() but
    // neither recording nor moving anything.
    static Result<StoreConnections> openWritable(const QString &path);
    // A private database that lives as long as its connection.
    static StoreConnections openInMemory();
    // For a store found damaged after it opened, its connections closed: the
    // file is renamed aside as above, and a fresh store at `path` takes the
    // rows that were read out of it. When they cannot be written, the fresh
    // store starts empty. Failures are recorded.
    static StoreConnections reopenWith(const QString &path, const StoreSalvage::Rows &rows);

    // Checks the file at `path`, open through `connection`: none when it is
    // sound, otherwise the damage found. Once its log is in it, a file shorter
    // than its pages is damaged, though SQLite reads the missing end as zeros.
    // Failures that are no damage (a busy or full disk) find none.
    static std::optional<AppError> findDamage(SqliteConnection &connection, const QString &path);
    // SQLite reports the file damaged or no database at all.
    static bool isDamage(const AppError &error);
};
