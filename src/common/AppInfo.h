#pragma once

#include <QString>

#include <optional>

// Facts about the running app.
namespace AppInfo {

// The app's short version ("2.1"), none when the app has no version.
std::optional<QString> shortVersion();

} // namespace AppInfo
