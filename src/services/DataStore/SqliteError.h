#pragma once

#include "platform/AppError.h"

struct sqlite3;

namespace SqliteError {

inline const QString domain = QStringLiteral("SQLite");

// The failure of the last call on the connection, with SQLite's own message.
AppError make(sqlite3 *database, int code);
// A failure described by the caller, for when there is no connection to ask.
AppError make(int code, const QString &message);

} // namespace SqliteError
