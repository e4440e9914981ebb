#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// Loads the app's UI font family from the system's font files and makes it
// the application font, so every machine draws text alike.
namespace UiFont {

inline constexpr auto family = "Inter";
// Text that sets no size of its own is drawn at this many pixels, whichever
// family draws it.
inline constexpr int pixelSize = 17;

// The application font: the UI family when it is among `families`, else
// `fallback`'s family; either way at pixelSize.
QFont chosen(const QStringList &families, const QFont &fallback);

// Reads the UI family's files into the font database, once per process.
// Safe from any thread, so the launch does it beside the window's set-up.
void prepare();

// Returns the family now in use: "Inter" when its files were found,
// otherwise the platform's default family (the app still runs). Prepares
// first, when nothing has.
QString install();

} // namespace UiFont
