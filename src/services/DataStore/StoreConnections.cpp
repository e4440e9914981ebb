#include "services/DataStore/StoreConnections.h"

#include "common/Logger.h"
#include "platform/PrivateFiles.h"
#include "services/DataStore/SqliteError.h"
#include "services/DataStore/StoreFiles.h"
#include "services/DataStore/StoreSchema.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace {

// Acknowledged writes survive a crash and a power cut alike. Deleted rows are
// zeroed in the file, so reading a damaged file page by page never brings
// back a deleted chat.
std::optional<AppError> configure(SqliteConnection &connection)
{
    if (const auto failure = connection.execute("PRAGMA foreign_keys = ON"))
        return failure;
    if (const auto failure = connection.execute("PRAGMA secure_delete = ON"))
        return failure;
    return connection.execute("PRAGMA synchronous = FULL");
}

Result<std::shared_ptr<SqliteConnection>> openConfigured(const QString &path)
{
    Result<std::shared_ptr<SqliteConnection>> connection = SqliteConnection::open(path);
    if (!connection)
        return connection;
    if (const auto failure = configure(*connection.value()))
        return *failure;
    return connection;
}

Result<StoreConnections> tryOpenFile(const QString &path)
{
    // SQLite gives its side files the store's own permissions.
    PrivateFiles::createFile(path);
    Result<std::shared_ptr<SqliteConnection>> reader = SqliteConnection::open(path);
    if (!reader)
        return reader.error();
    SqliteConnection &connection = *reader.value();
    // The first statement that reads the file tells a database from anything else.
    const Result<QString> journalMode = connection.queryText("PRAGMA journal_mode = WAL");
    if (!journalMode)
        return journalMode.error();
    if (const auto failure = configure(connection))
        return *failure;
    if (const auto failure = StoreSchema::create(connection))
        return *failure;

    Result<std::shared_ptr<SqliteConnection>> background = openConfigured(path);
    if (!background)
        return background.error();
    Result<std::shared_ptr<SqliteConnection>> writer = openConfigured(path);
    if (!writer)
        return writer.error();
    return StoreConnections{reader.value(), background.value(), writer.value()};
}

// A fresh store at `path`, holding `rows` when they can be written.
StoreConnections startWith(const QString &path, const StoreSalvage::Rows &rows)
{
    Result<StoreConnections> opened = tryOpenFile(path);
    if (!opened) {
        Logger::record(opened.error());
        return {};
    }
    if (const auto failure = StoreSalvage::write(*opened.value().writer, rows))
        Logger::record(*failure);
    return opened.value();
}

// Reading only: through the log as usual when SQLite can share it, else the
// file as it stands.
StoreConnections openReadOnly(const QString &path)
{
    for (const auto reading : {SqliteConnection::Reading::live, SqliteConnection::Reading::unchanging}) {
        const Result<std::shared_ptr<SqliteConnection>> reader = SqliteConnection::openReadOnly(path, reading);
        // Opening reads nothing yet; the first read tells whether the store reads at all.
        if (!reader || !reader.value()->queryInteger("SELECT count(*) FROM ConversationEntity"))
            continue;
        const Result<std::shared_ptr<SqliteConnection>> background = SqliteConnection::openReadOnly(path, reading);
        if (background)
            return StoreConnections{reader.value(), background.value(), nullptr};
    }
    return {};
}

} // namespace

StoreConnections StoreConnections::openFile(const QString &path, const std::optional<QByteArray> &index)
{
    if (StoreFiles::logWithoutStore(path)) {
        Logger::record(SqliteError::make(SQLITE_NOTADB, QStringLiteral("The store is empty beside its log")));
        return replaceDamaged(path, index);
    }
    Result<StoreConnections> opened = openWritable(path);
    if (opened)
        return opened.value();
    Logger::record(opened.error());
    if (!isDamage(opened.error()))
        return openReadOnly(path);
    return replaceDamaged(path, index);
}

Result<StoreConnections> StoreConnections::openWritable(const QString &path)
{
    PrivateFiles::makeFolder(QFileInfo(path).absolutePath());
    return tryOpenFile(path);
}

StoreConnections StoreConnections::openInMemory()
{
    Result<std::shared_ptr<SqliteConnection>> connection = SqliteConnection::open(QStringLiteral(":memory:"));
    if (!connection) {
        Logger::record(connection.error());
        return {};
    }
    std::optional<AppError> failure = configure(*connection.value());
    if (!failure)
        failure = StoreSchema::create(*connection.value());
    if (failure) {
        Logger::record(*failure);
        return {};
    }
    return StoreConnections{connection.value(), connection.value(), connection.value()};
}

StoreConnections StoreConnections::replaceDamaged(const QString &path, const std::optional<QByteArray> &index)
{
    const std::optional<QString> keptAside = StoreFiles::keepAside(path, index);
    if (!keptAside) {
        Logger::record(Logger::makeError(QStringLiteral("Could not move the damaged store aside")));
        return {};
    }
    // SQLite will not read it whole, but its pages and its log may still hold every chat.
    return startWith(path, StoreSalvage::readFile(*keptAside));
}

void StoreConnections::foldLogInOnClose()
{
    for (const std::shared_ptr<SqliteConnection> &connection : {reader, background, writer}) {
        if (connection)
            connection->foldLogInOnClose();
    }
}

std::optional<AppError> StoreConnections::findDamage(SqliteConnection &connection, const QString &path)
{
    if (StoreFiles::isCutShort(path))
        return SqliteError::make(SQLITE_CORRUPT, QStringLiteral("The file is shorter than its pages"));
    QMutexLocker lock(&connection.mutex());
    const Result<QString> answer = connection.queryText("PRAGMA quick_check");
    if (!answer)
        return isDamage(answer.error()) ? std::optional(answer.error()) : std::nullopt;
    if (answer.value() == QLatin1String("ok"))
        return std::nullopt;
    return SqliteError::make(SQLITE_CORRUPT, answer.value());
}

bool StoreConnections::isDamage(const AppError &error)
{
    const int primaryCode = error.code & 0xff;
    return error.domain == SqliteError::domain && (primaryCode == SQLITE_NOTADB || primaryCode == SQLITE_CORRUPT);
}
