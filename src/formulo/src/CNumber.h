#pragma once

#include <QString>

#include <optional>

namespace Formulo {

// Reads the whole text as a C-locale floating-point number (decimal,
// hexadecimal, infinity, not-a-number), whatever the process's locale.
std::optional<double> readCNumber(const QString &text);

} // namespace Formulo
