/*
 * Fills the description from QSysInfo in field order: name, architecture, kernel, version.
 */
#include "platform/DeviceDescription.h"

#include <QSysInfo>

DeviceDescription DeviceDescription::current()
{
    return {QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture(), QSysInfo::kernelType(),
            QSysInfo::kernelVersion()};
}
