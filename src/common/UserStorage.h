#pragma once

#include "common/JSONStorage.h"
#include "common/KeyValueStore.h"
#include "common/RawStorage.h"
#include "common/Storage.h"
#include "common/Theme.h"
#include "common/ChatPositiveUsage.h"

#include <QString>

// The app's stored settings and counters. Reads and writes go straight to
// the store; nothing is cached.
class UserStorage
{
public:
    // The first-run flag: true once the onboarding has been completed.
    static inline const QString launchedBeforeKey = QStringLiteral("launchedBefore");

    // Reads and writes nothing.
    explicit UserStorage(KeyValueStore &store = KeyValueStore::standard());

    ChatPositiveUsage chatPositiveUsage() const { return m_chatPositiveUsage.read(); }
    void setChatPositiveUsage(const ChatPositiveUsage &usage) { m_chatPositiveUsage.write(usage); }

    Theme preferredTheme() const { return m_preferredTheme.read(); }
    // Also reports the stored theme as the "preferred_theme" user property.
    void setPreferredTheme(Theme theme);

    // The app version at which the what's-new presentation was last settled.
    QString whatsNewShown() const { return m_whatsNewShown.read(); }
    void setWhatsNewShown(const QString &version) { m_whatsNewShown.write(version); }

private:
    JSONStorage<ChatPositiveUsage> m_chatPositiveUsage;
    RawStorage<Theme> m_preferredTheme;
    Storage<QString> m_whatsNewShown;
};
