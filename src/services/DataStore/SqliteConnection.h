#pragma once

#include "platform/AppError.h"
#include "platform/Result.h"
#include "services/DataStore/SqliteStatement.h"

#include <QMutex>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3;

// One SQLite connection. Whoever uses it holds `mutex()` for the whole read or
// transaction, so a connection may be shared between threads.
class SqliteConnection
{
public:
    // Opens (and creates if need be) the database file; ":memory:" gives a private in-memory one.
    static Result<std::shared_ptr<SqliteConnection>> open(const QString &path);
    // Opens an existing database file for reading only. An `unchanging` file
    // is read as it stands, its log left aside: for when SQLite cannot make
    // the shared-memory file it reads a log through.
    enum class Reading { live, unchanging };
    static Result<std::shared_ptr<SqliteConnection>> openReadOnly(const QString &path, Reading reading);

    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    QMutex &mutex() { return m_mutex; }

    // For SQL that carries no values: schema and pragmas.
    std::optional<AppError> execute(const char *sql);
    // The first column of the first row, for pragmas that answer.
    Result<QString> queryText(const char *sql);
    Result<qint64> queryInteger(const char *sql);
    Result<SqliteStatement> prepare(const char *sql);

    // Runs `body` inside one transaction: committed when it returns none,
    // rolled back whole when it or the commit fails.
    std::optional<AppError> transaction(const std::function<std::optional<AppError>()> &body);

    // When the last connection to the file closes, it moves the write-ahead
    // log into the file and removes it; until this is called it leaves both
    // as they are.
    void foldLogInOnClose();

private:
    explicit SqliteConnection(sqlite3 *database) : m_database(database) {}
    static Result<std::shared_ptr<SqliteConnection>> open(const QByteArray &name, int flags);

    sqlite3 *m_database;
    QMutex m_mutex;
};
