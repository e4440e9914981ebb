/*
 * Wraps one prepared SQLite statement: values are bound by index, step() or run() executes it, the
 * column accessors read the current row, and reset() readies it for another run. A failed bind is
 * not reported at once; its error is kept and returned by the next step(), so a statement with a
 * bad parameter never executes. Only the first such error is kept until reset() clears it.
 */
#include "services/DataStore/SqliteStatement.h"

#include "services/DataStore/SqliteError.h"

#include <sqlite3.h>

#include <utility>

SqliteStatement::SqliteStatement(sqlite3 *database, sqlite3_stmt *statement)
    : m_database(database), m_statement(statement)
{
}

SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_database(other.m_database),
      m_statement(std::exchange(other.m_statement, nullptr)),
      m_bindError(std::move(other.m_bindError))
{
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bind(int index, const std::optional<QString> &text)
{
    int code = SQLITE_OK;
    if (text) {
        const QByteArray utf8 = text->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `utf8` goes out of
        // scope when this block ends.
        code = sqlite3_bind_text64(m_statement, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        code = sqlite3_bind_null(m_statement, index);
    }
    if (code != SQLITE_OK && !m_bindError)
        m_bindError = SqliteError::make(m_database, code);
}

void SqliteStatement::bind(int index, const std::optional<qint64> &integer)
{
    const int code = integer ? sqlite3_bind_int64(m_statement, index, *integer)
                             : sqlite3_bind_null(m_statement, index);
    if (code != SQLITE_OK && !m_bindError)
        m_bindError = SqliteError::make(m_database, code);
}

void SqliteStatement::bind(int index, const std::optional<QByteArray> &blob)
{
    const int code = blob ? sqlite3_bind_blob64(m_statement, index, blob->constData(),
                                                sqlite3_uint64(blob->size()), SQLITE_TRANSIENT)
                          : sqlite3_bind_null(m_statement, index);
    if (code != SQLITE_OK && !m_bindError)
        m_bindError = SqliteError::make(m_database, code);
}

Result<bool> SqliteStatement::step()
{
    if (m_bindError)
        return *m_bindError;
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    // Any other code, such as SQLITE_BUSY or a constraint failure, becomes an error built from the
    // connection.
    return SqliteError::make(m_database, code);
}

std::optional<AppError> SqliteStatement::run()
{
    for (;;) {
        const Result<bool> stepped = step();
        // Stops at the first error; rows are stepped over until SQLITE_DONE gives false.
        if (!stepped)
            return stepped.error();
        if (!stepped.value())
            return std::nullopt;
    }
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
    // Without this, a parameter not bound again would keep the previous run's value.
    sqlite3_clear_bindings(m_statement);
    m_bindError.reset();
}

std::optional<QString> SqliteStatement::text(int column) const
{
    if (sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
        return std::nullopt;
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    // The length comes from sqlite3_column_bytes after the text call, so text with a zero byte
    // inside is read whole, not cut at that byte.
    return QString::fromUtf8(utf8, sqlite3_column_bytes(m_statement, column));
}

std::optional<qint64> SqliteStatement::integer(int column) const
{
    if (sqlite3_column_type(m_statement, column) != SQLITE_INTEGER)
        return std::nullopt;
    return sqlite3_column_int64(m_statement, column);
}

std::optional<QByteArray> SqliteStatement::blob(int column) const
{
    if (sqlite3_column_type(m_statement, column) != SQLITE_BLOB)
        return std::nullopt;
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
    return QByteArray(data, sqlite3_column_bytes(m_statement, column));
}
