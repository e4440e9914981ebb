#pragma once

#include "platform/AppError.h"

#include <optional>

class SqliteConnection;

// The store's tables. A conversation's attributes are nullable on purpose: a
// row the app did not write whole is read back and left out, not refused.
namespace StoreSchema {

// Creates whatever is missing; leaves existing tables and rows alone.
std::optional<AppError> create(SqliteConnection &connection);

} // namespace StoreSchema
