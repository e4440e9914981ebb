#pragma once

#include "common/RawRepresentable.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

// The appearance the user picks: follow the device, always light or always dark.
enum class Theme { system, light, dark };

// "system", "light" or "dark".
QString rawValue(Theme theme);

// Exactly "system", "light" or "dark"; anything else (other case included) gives none.
template<>
std::optional<Theme> fromRawValue<Theme>(const QString &raw);

// system, light, dark: the order the settings list them in.
template<>
QList<Theme> allCases<Theme>();

inline size_t qHash(Theme theme, size_t seed = 0)
{
    return qHash(rawValue(theme), seed);
}
