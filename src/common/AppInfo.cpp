/*
 * Reads the version set on the application object, giving none when it is empty.
 */
#include "common/AppInfo.h"

#include <QCoreApplication>

namespace AppInfo {

std::optional<QString> shortVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        return std::nullopt;
    return version;
}

} // namespace AppInfo
