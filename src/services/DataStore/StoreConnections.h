#pragma once

#include "services/DataStore/SqliteConnection.h"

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
};
