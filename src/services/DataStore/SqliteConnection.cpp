#include "services/DataStore/SqliteConnection.h"

#include "services/DataStore/SqliteError.h"

#include <QUrl>

#include <sqlite3.h>

namespace {

// How long a statement waits for another connection's lock before failing.
constexpr int busyTimeoutMilliseconds = 5000;

} // namespace

Result<std::shared_ptr<SqliteConnection>> SqliteConnection::open(const QString &path)
{
    return open(path.toUtf8(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

Result<std::shared_ptr<SqliteConnection>> SqliteConnection::openReadOnly(const QString &path, Reading reading)
{
    QByteArray uri = QUrl::fromLocalFile(path).toEncoded() + "?mode=ro";
    if (reading == Reading::unchanging)
        uri += "&immutable=1";
    return open(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

Result<std::shared_ptr<SqliteConnection>> SqliteConnection::open(const QByteArray &name, int flags)
{
    sqlite3 *database = nullptr;
    const int code = sqlite3_open_v2(name.constData(), &database, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (code != SQLITE_OK) {
        const AppError error = SqliteError::make(database, code);
        sqlite3_close(database);
        return error;
    }
    sqlite3_extended_result_codes(database, 1);
    // Closing leaves the file and its log as they are: a store found damaged
    // is kept aside exactly as it was. A sound one folds its log in as it closes.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(database, busyTimeoutMilliseconds);
    return std::shared_ptr<SqliteConnection>(new SqliteConnection(database));
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close(m_database);
}

std::optional<AppError> SqliteConnection::execute(const char *sql)
{
    const int code = sqlite3_exec(m_database, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return SqliteError::make(m_database, code);
    return std::nullopt;
}

namespace {

// The first column of the first row as `read` gives it; the empty value when there is no row.
template <typename Value, typename Read>
Result<Value> firstColumn(SqliteConnection &connection, const char *sql, Read read)
{
    Result<SqliteStatement> statement = connection.prepare(sql);
    if (!statement)
        return statement.error();
    const Result<bool> row = statement.value().step();
    if (!row)
        return row.error();
    return row.value() ? read(statement.value()) : Value();
}

} // namespace

Result<QString> SqliteConnection::queryText(const char *sql)
{
    return firstColumn<QString>(*this, sql, [](const SqliteStatement &row) { return row.text(0).value_or(QString()); });
}

Result<qint64> SqliteConnection::queryInteger(const char *sql)
{
    return firstColumn<qint64>(*this, sql, [](const SqliteStatement &row) { return row.integer(0).value_or(0); });
}

Result<SqliteStatement> SqliteConnection::prepare(const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    const int code = sqlite3_prepare_v2(m_database, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        return SqliteError::make(m_database, code);
    }
    return SqliteStatement(m_database, statement);
}

std::optional<AppError> SqliteConnection::transaction(const std::function<std::optional<AppError>()> &body)
{
    // IMMEDIATE takes the write lock up front, so the commit cannot fail on a lock upgrade.
    if (const auto failure = execute("BEGIN IMMEDIATE"))
        return failure;
    std::optional<AppError> failure = body();
    if (!failure)
        failure = execute("COMMIT");
    if (failure && sqlite3_get_autocommit(m_database) == 0)
        execute("ROLLBACK");
    return failure;
}

void SqliteConnection::foldLogInOnClose()
{
    sqlite3_db_config(m_database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}
