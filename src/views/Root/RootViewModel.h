#pragma once

#include "common/ColorScheme.h"
#include "common/KeyValueStore.h"
#include "common/Storage.h"
#include "common/StoragePublisher.h"
#include "common/StorageSubscription.h"
#include "common/Theme.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The root's state beyond plain view state: whether the splash is up, the
// window's colour scheme, and which launch presentation (first-run
// onboarding or the what's-new sheet) takes the screen when the splash ends.
class RootViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ViewsBuilder")
    Q_PROPERTY(bool showSplash READ showSplash WRITE setShowSplash NOTIFY showSplashChanged)
    // The splash has faded out: what the first screen does not show may be made now.
    Q_PROPERTY(bool launchSettled READ launchSettled NOTIFY launchSettledChanged)
    // "light", "dark", or empty to follow the device.
    Q_PROPERTY(QString colorScheme READ colorSchemeName NOTIFY colorSchemeChanged)
    Q_PROPERTY(bool shouldPresentOnboarding READ shouldPresentOnboarding WRITE
                       setShouldPresentOnboarding NOTIFY shouldPresentOnboardingChanged)
    Q_PROPERTY(bool isWhatsNewPresented READ isWhatsNewPresented WRITE setWhatsNewPresented NOTIFY
                       isWhatsNewPresentedChanged)

public:
    // Subscribes to the stored theme; the first theme arrives on a later
    // turn of the event loop, so until then the scheme follows the device.
    RootViewModel(StoragePublisher<Theme> &appearancePreferenceStorage,
                  StoragePublisher<QString> &whatsNewStorage,
                  KeyValueStore &store = KeyValueStore::standard(), QObject *parent = nullptr);

    StoragePublisher<Theme> &appearancePreferenceStorage() const { return m_appearancePreferenceStorage; }
    StoragePublisher<QString> &whatsNewStorage() const { return m_whatsNewStorage; }
    // The first-run flag, "launchedBefore"; read anew on each use.
    const Storage<bool> &alreadyPresentedOnboarding() const { return m_alreadyPresentedOnboarding; }

    bool showSplash() const { return m_showSplash; }
    // Every assignment, an equal one included, evaluates the launch presentations.
    void setShowSplash(bool showSplash);
    std::optional<ColorScheme> colorScheme() const { return m_colorScheme; }
    QString colorSchemeName() const;
    bool shouldPresentOnboarding() const { return m_shouldPresentOnboarding; }
    void setShouldPresentOnboarding(bool present);
    bool isWhatsNewPresented() const { return m_isWhatsNewPresented; }
    void setWhatsNewPresented(bool presented);

    // Ends the splash; called once, when start-up has ended.
    Q_INVOKABLE void endSplash();
    bool launchSettled() const { return m_launchSettled; }
    // Called once the splash has faded out.
    Q_INVOKABLE void settleLaunch();
    void evaluateLaunchPresentations();
    void presentOnboardingIfNeeded();

    // The version the what's-new presentation counts as settled at: the
    // app's short version, "0" when it has none.
    static QString currentVersion();
    // Versions before this open the what's-new sheet, compared as plain text.
    static inline const QString latestWhatsNewVersion = QStringLiteral("2.1");

signals:
    void showSplashChanged();
    void launchSettledChanged();
    void colorSchemeChanged();
    void shouldPresentOnboardingChanged();
    void isWhatsNewPresentedChanged();

private:
    void bind();
    void setColorScheme(std::optional<ColorScheme> scheme);

    StoragePublisher<Theme> &m_appearancePreferenceStorage;
    StoragePublisher<QString> &m_whatsNewStorage;
    bool m_showSplash = true;
    bool m_launchSettled = false;
    std::optional<ColorScheme> m_colorScheme;
    bool m_shouldPresentOnboarding = false;
    bool m_isWhatsNewPresented = false;
    const Storage<bool> m_alreadyPresentedOnboarding;
};
