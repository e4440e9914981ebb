#include "services/DataStore/StoreConnections.h"

#include "common/Logger.h"
#include "platform/PrivateFiles.h"
#include "services/DataStore/SqliteError.h"
#include "services/DataStore/StoreSchema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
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

// "VarloAI.sqlite" becomes "VarloAI.corrupt-20250102-103000-123.sqlite", and its
// -wal and -shm files follow, so a stale log is never replayed into the new
// store. The path it now has; none when it could not be moved.
std::optional<QString> moveAside(const QString &path)
{
    const QFileInfo file(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString movedPath =
        file.dir().filePath(file.completeBaseName() + QStringLiteral(".corrupt-") + stamp + QLatin1Char('.')
                            + file.suffix());
    if (!QFile::rename(path, movedPath))
        return std::nullopt;
    for (const QString &companion : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFile::exists(path + companion) && !QFile::rename(path + companion, movedPath + companion))
            return std::nullopt;
    }
    return movedPath;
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

StoreConnections StoreConnections::openFile(const QString &path)
{
    Result<StoreConnections> opened = openWritable(path);
    if (opened)
        return opened.value();
    Logger::record(opened.error());
    if (!isDamage(opened.error()))
        return openReadOnly(path);

    const std::optional<QString> keptAside = moveAside(path);
    if (!keptAside) {
        Logger::record(Logger::makeError(QStringLiteral("Could not move the unreadable store aside")));
        return {};
    }
    // SQLite will not read it, but its pages may still hold every chat.
    return startWith(path, StoreSalvage::readFile(*keptAside));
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

StoreConnections StoreConnections::reopenWith(const QString &path, const StoreSalvage::Rows &rows)
{
    if (!moveAside(path)) {
        Logger::record(Logger::makeError(QStringLiteral("Could not move the damaged store aside")));
        return {};
    }
    return startWith(path, rows);
}

std::optional<AppError> StoreConnections::findDamage(SqliteConnection &connection, const QString &path)
{
    QMutexLocker lock(&connection.mutex());
    const auto damageIn = [](const AppError &failure) {
        return isDamage(failure) ? std::optional(failure) : std::nullopt;
    };
    const Result<bool> checkpointed = connection.checkpoint();
    if (!checkpointed)
        return damageIn(checkpointed.error());
    if (checkpointed.value()) {
        const Result<qint64> pageCount = connection.queryInteger("PRAGMA page_count");
        const Result<qint64> pageSize = connection.queryInteger("PRAGMA page_size");
        if (!pageCount || !pageSize)
            return damageIn(pageCount ? pageSize.error() : pageCount.error());
        const qint64 expected = pageCount.value() * pageSize.value();
        const qint64 size = QFileInfo(path).size();
        if (size < expected)
            return SqliteError::make(SQLITE_CORRUPT,
                                     QStringLiteral("The file holds %1 of its %2 bytes").arg(size).arg(expected));
    }
    const Result<QString> answer = connection.queryText("PRAGMA quick_check");
    if (!answer)
        return damageIn(answer.error());
    if (answer.value() == QLatin1String("ok"))
        return std::nullopt;
    return SqliteError::make(SQLITE_CORRUPT, answer.value());
}

bool StoreConnections::isDamage(const AppError &error)
{
    const int primaryCode = error.code & 0xff;
    return error.domain == SqliteError::domain && (primaryCode == SQLITE_NOTADB || primaryCode == SQLITE_CORRUPT);
}
