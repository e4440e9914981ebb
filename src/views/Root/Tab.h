#pragma once

#include "common/ImageResource.h"
#include "common/RawRepresentable.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

// The tabs of the root view, in the tab bar's order.
enum class Tab { type, tutor, scan, history, settings };

// "type", "tutor", "scan", "history" or "settings".
QString rawValue(Tab tab);

// Exactly one of the raw values; anything else gives none.
template<>
std::optional<Tab> fromRawValue<Tab>(const QString &raw);

// type, tutor, scan, history, settings.
template<>
QList<Tab> allCases<Tab>();

inline size_t qHash(Tab tab, size_t seed = 0)
{
    return qHash(rawValue(tab), seed);
}

// The tab bar's caption.
QString title(Tab tab);

// The tab bar's icon, drawn as a template.
const ImageResource &icon(Tab tab);
