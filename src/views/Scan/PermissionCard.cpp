/*
 * Asks the platform settings for the app's settings-page address and opens it, or records an error
 * when the address is unusable.
 */
#include "views/Scan/PermissionCard.h"

#include "common/Logger.h"
#include "platform/AppSettings.h"

PermissionCard::PermissionCard(AppSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
}

void PermissionCard::openSettings()
{
    const QUrl url = m_settings.settingsUrl();
    if (!url.isValid() || url.isEmpty()) {
        Logger::record(Logger::makeError(QString()));
        return;
    }
    m_settings.open(url);
}
