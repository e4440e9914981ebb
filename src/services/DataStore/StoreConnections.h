#pragma once

#include "platform/Result.h"
#include "services/DataStore/SqliteConnection.h"
#include "services/DataStore/StoreSalvage.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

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
    // file that is not a database, is corrupt, or is empty beside a log that
    // holds pages, is kept aside as it was (see StoreFiles), and a fresh
    // store started with the rows that still read off its pages and its log;
    // nothing ever writes over them. `index` is the log's index as it was
    // before this opened it, kept with them. A store that cannot be written
    // (a read-only folder, a full disk) is opened for reading only, so what it
    // holds still shows. Every failure is recorded as a non-fatal error.
    static StoreConnections openFile(const QString &path, const std::optional<QByteArray> &index);
    // The database file at `path` for reading and writing, as openFile() but
    // neither recording nor moving anything.
    static Result<StoreConnections> openWritable(const QString &path);
    // A private database that lives as long as its connection.
    static StoreConnections openInMemory();
    // For a store found damaged, its connections closed: kept aside and
    // replaced as above. When the rows cannot be written, the fresh store
    // starts empty. Failures are recorded.
    static StoreConnections replaceDamaged(const QString &path, const std::optional<QByteArray> &index);

    // Checks the file at `path`, open through `connection`, leaving it and
    // its log as they are: none when it is sound, otherwise the damage found.
    // Failures that are no damage (a busy or full disk) find none.
    static std::optional<AppError> findDamage(SqliteConnection &connection, const QString &path);
    // SQLite reports the file damaged or no database at all.
    static bool isDamage(const AppError &error);

    // A sound store's log goes into its file as its last connection closes.
    void foldLogInOnClose();
};
