#pragma once

#include <QString>

// Loads the app's UI font family from the system's font files and makes it
// the application font, so every machine draws text alike.
namespace UiFont {

inline constexpr auto family = "Inter";

// Returns the family now in use: "Inter" when its files were found,
// otherwise the platform's default family (the app still runs).
QString install();

} // namespace UiFont
