#pragma once

#include "services/DataStore/SqliteConnection.h"
#include "services/DataStore/StoreSalvage.h"

#include <QString>

#include <memory>

// The main thread reads through `reader`, the writer thread writes through
// `writer`; an in-memory store has one connection for both. Both are null when
// the store could not be opened.
struct StoreConnections
{
    std::shared_ptr<SqliteConnection> reader;
    std::shared_ptr<SqliteConnection> writer;

    // The database file at `path`, in WAL mode with the schema in place. A
    // file that is not a database, or is corrupt, is renamed aside with a
    // timestamp and a fresh store started; nothing ever writes over it.
    // Every failure is recorded as a non-fatal error.
    static StoreConnections openFile(const QString &path);
    // A private database that lives as long as its connection.
    static StoreConnections openInMemory();
    // For a store found damaged after it opened, its connections closed: the
    // file is renamed aside as above, and a fresh store at `path` takes the
    // rows that were read out of it. When they cannot be written, the fresh
    // store starts empty. Failures are recorded.
    static StoreConnections reopenWith(const QString &path, const StoreSalvage::Rows &rows);

    // SQLite's quick check of the whole file: none when it is sound, otherwise
    // the damage it found.
    static std::optional<AppError> quickCheck(SqliteConnection &connection);
    // SQLite reports the file damaged or no database at all.
    static bool isDamage(const AppError &error);
};
