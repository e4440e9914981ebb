#pragma once

#include "common/ColorResource.h"

#include <QList>

// A catalogue gradient's two colours, start then end.
template <typename Gradient>
QList<ColorResource> gradientPair()
{
    return {Gradient::start(), Gradient::end()};
}
