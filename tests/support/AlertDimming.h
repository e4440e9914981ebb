#pragma once

#include <QColor>
#include <QString>

// The shade an alert or a confirmation dialog lays over the screen behind
// it: black at 48 % in the dark scheme, at 20 % in the light one.
namespace AlertDimming {

// Empty when `after` is `before` under that shade (within rounding), else
// what was seen.
QString fault(const QColor &before, const QColor &after, bool dark);

} // namespace AlertDimming
