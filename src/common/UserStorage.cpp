/*
 * Binds each setting to its store key and default: the theme falls back to dark and the what's-new
 * version to "0". Each accessor reads the store afresh on every call.
 */
#include "common/UserStorage.h"

#include "common/Logger.h"

UserStorage::UserStorage(KeyValueStore &store)
    : m_chatPositiveUsage(QStringLiteral("aiChat.chatPositiveUsage"),
                          ChatPositiveUsage::defaultValue(), store)
    , m_preferredTheme(QStringLiteral("aiChat.settings.appearancePreference.preferredTheme"),
                       Theme::dark, store)
    , m_whatsNewShown(QStringLiteral("whatsNewVersion"), QStringLiteral("0"), store)
{
}

void UserStorage::setPreferredTheme(Theme theme)
{
    m_preferredTheme.write(theme);
    // Report what the store now holds.
    Logger::setUserProperty(QStringLiteral("preferred_theme"), rawValue(preferredTheme()));
}
