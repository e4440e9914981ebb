#pragma once

#include "common/ImageResource.h"

#include <QString>

#include <concepts>

// One choice in a list of choices: its display text and its image.
template<typename T>
concept Selectable = requires(T choice) {
    { title(choice) } -> std::convertible_to<QString>;
    { icon(choice) } -> std::convertible_to<ImageResource>;
};
