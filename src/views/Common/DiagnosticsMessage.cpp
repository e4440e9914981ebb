/*
 * Builds the diagnostics text by concatenation. Four device fields are joined by " | ". The
 * version line is added only when a version is given.
 */
#include "views/Common/DiagnosticsMessage.h"

QString diagnosticsMessage(const DeviceDescription &device, const std::optional<QString> &appVersion)
{
    QString message = QStringLiteral("\r\r\rDiagnostics information: \n") + device.localizedModel
                      + QStringLiteral(" | ") + device.model + QStringLiteral(" | ") + device.systemName
                      + QStringLiteral(" | ") + device.systemVersion;
    if (appVersion)
        message += QStringLiteral("\nApp Version: ") + *appVersion;
    return message;
}
