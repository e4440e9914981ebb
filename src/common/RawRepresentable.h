#pragma once

#include <QList>
#include <QString>

#include <optional>

// Enumerations stored by a text raw value specialise these two and offer
// `QString rawValue(T)` beside the type.
template<typename T>
std::optional<T> fromRawValue(const QString &raw);

template<typename T>
QList<T> allCases();
