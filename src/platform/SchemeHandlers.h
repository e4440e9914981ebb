#pragma once

#include <QString>

// Whether an installed application opens links of this scheme ("mailto"),
// found as the desktop's own lookup finds it: the mimeapps.list files of the
// config and data folders by precedence, with their default, added and
// removed associations, then each data folder's mimeinfo.cache. A handler
// counts only while its desktop file is installed.
bool hasSchemeHandler(const QString &scheme);
