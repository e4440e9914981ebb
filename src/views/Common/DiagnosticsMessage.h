#pragma once

#include "platform/DeviceDescription.h"

#include <QString>

#include <optional>

// The body of support and feedback mails: three carriage returns, a heading,
// the device line and, when there is an app version, a line with it.
QString diagnosticsMessage(const DeviceDescription &device, const std::optional<QString> &appVersion);
