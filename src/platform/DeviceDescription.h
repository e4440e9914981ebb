#pragma once

#include <QString>

// What the running device says of itself, for support mails.
struct DeviceDescription
{
    QString localizedModel;
    QString model;
    QString systemName;
    QString systemVersion;

    // This desktop: its product name, processor architecture, kernel and kernel version.
    static DeviceDescription current();
};
