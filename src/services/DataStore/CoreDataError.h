#pragma once

#include "platform/AppError.h"

// The conversation store's own failures.
namespace CoreDataError {

inline const QString domain = QStringLiteral("CoreDataContainer.CoreDataError");

enum Code : int {
    notFound = 0, // messages saved for a conversation that is not stored
};

inline AppError make(Code code)
{
    return AppError{domain, code, {}};
}

inline bool is(const AppError &error, Code code)
{
    return error.domain == domain && error.code == code;
}

} // namespace CoreDataError
