#pragma once

#include <QtGlobal>

// Programs that draw without a display: offscreen and in software unless the
// caller's environment asks otherwise. Call before the application is made.
inline void useHeadlessByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
}
