/*
 * Runs the root's launch flow and its colour scheme. The splash stays up until endSplash clears
 * it, and clearing it decides whether first-run onboarding or the what's-new sheet is raised.
 * settleLaunch then marks the splash as faded. The colour scheme follows the stored theme through
 * a subscription made in the constructor. Each setter emits only on a real change, but
 * setShowSplash runs the evaluation on every call.
 */
#include "views/Root/RootViewModel.h"

#include "common/AppInfo.h"
#include "common/UserStorage.h"

RootViewModel::RootViewModel(StoragePublisher<Theme> &appearancePreferenceStorage,
                             StoragePublisher<QString> &whatsNewStorage, KeyValueStore &store,
                             QObject *parent)
    : QObject(parent)
    , m_appearancePreferenceStorage(appearancePreferenceStorage)
    , m_whatsNewStorage(whatsNewStorage)
    , m_alreadyPresentedOnboarding(UserStorage::launchedBeforeKey, false, store)
{
    bind();
}

void RootViewModel::bind()
{
    // Ends with this object.
    m_appearancePreferenceStorage.subscribe(this, [this](const Theme &theme) {
        setColorScheme(::colorScheme(theme));
    });
}

QString RootViewModel::colorSchemeName() const
{
    if (!m_colorScheme)
        return {};
    return *m_colorScheme == ColorScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
}

void RootViewModel::setColorScheme(std::optional<ColorScheme> scheme)
{
    if (m_colorScheme == scheme)
        return;
    m_colorScheme = scheme;
    emit colorSchemeChanged();
}

void RootViewModel::setShowSplash(bool showSplash)
{
    const bool changed = m_showSplash != showSplash;
    m_showSplash = showSplash;
    // Decided before the end of the splash is announced, so the tabs are
    // never built for a moment under a first launch's onboarding.
    evaluateLaunchPresentations();
    if (changed)
        emit showSplashChanged();
}

void RootViewModel::setShouldPresentOnboarding(bool present)
{
    if (m_shouldPresentOnboarding == present)
        return;
    m_shouldPresentOnboarding = present;
    emit shouldPresentOnboardingChanged();
}

void RootViewModel::setWhatsNewPresented(bool presented)
{
    if (m_isWhatsNewPresented == presented)
        return;
    m_isWhatsNewPresented = presented;
    emit isWhatsNewPresentedChanged();
}

void RootViewModel::endSplash()
{
    setShowSplash(false);
}

void RootViewModel::settleLaunch()
{
    // Ignored while the splash is up and after the first success, so launchSettledChanged fires at
    // most once.
    if (m_launchSettled || m_showSplash)
        return;
    m_launchSettled = true;
    emit launchSettledChanged();
}

void RootViewModel::evaluateLaunchPresentations()
{
    // Nothing is presented while the splash shows, so an early call has no effect and the
    // evaluation waits for the splash to end.
    if (m_showSplash)
        return;
    presentOnboardingIfNeeded();
    // Plain text order, on purpose: "2.10" does not come before "2.1".
    if (m_alreadyPresentedOnboarding.read() && m_whatsNewStorage.value() < latestWhatsNewVersion)
        setWhatsNewPresented(true);
}

void RootViewModel::presentOnboardingIfNeeded()
{
    // Onboarding is raised only on a first run once the splash is gone.
    if (m_alreadyPresentedOnboarding.read() || m_showSplash)
        return;
    setShouldPresentOnboarding(true);
    // Stores the current version when onboarding is raised. On a later launch, once the first-run
    // flag is set, the stored version stops the what's-new sheet if it sorts at or above
    // latestWhatsNewVersion.
    m_whatsNewStorage.setValue(currentVersion());
}

QString RootViewModel::currentVersion()
{
    // As text, "0" sorts below "2.1", so an app without a short version keeps meeting the
    // what's-new check.
    return AppInfo::shortVersion().value_or(QStringLiteral("0"));
}
