#pragma once

#include "platform/AppError.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement. Values only ever reach SQLite as bound parameters.
class SqliteStatement
{
public:
    SqliteStatement(sqlite3 *database, sqlite3_stmt *statement);
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&) = delete;
    SqliteStatement(const SqliteStatement &) = delete;
    ~SqliteStatement();

    // Parameters count from 1. An absent value binds NULL.
    void bind(int index, const std::optional<QString> &text);
    void bind(int index, const std::optional<qint64> &integer);
    void bind(int index, const std::optional<QByteArray> &blob);

    // True while rows come, false once the statement is done.
    Result<bool> step();
    // Runs the statement to its end, ignoring any rows.
    std::optional<AppError> run();
    // Makes the statement ready to run again with new values.
    void reset();

    // Columns count from 0. Each gives none for NULL or a value of another kind.
    std::optional<QString> text(int column) const;
    std::optional<qint64> integer(int column) const;
    std::optional<QByteArray> blob(int column) const;

private:
    sqlite3 *m_database;
    sqlite3_stmt *m_statement;
    std::optional<AppError> m_bindError;
};
