/*
 * Builds each service on first request and hands the same object to every later caller. Services
 * that depend on others get them through those accessors, so the first title service also makes
 * the network service, and the first rating prompt makes the usage publisher. Each storage
 * publisher starts from UserStorage's current value and writes new values back through it. Members
 * are destroyed in reverse order of declaration, so a service always goes before the services and
 * publishers it was handed.
 */
#include "app/Dependencies.h"

#include "platform/DesktopShareSheet.h"
#include "platform/RecordingImpactFeedbackGenerator.h"
#include "platform/RecordingSelectionFeedbackGenerator.h"
#include "platform/QtCameraBackend.h"
#include "platform/RecordingAppSettings.h"
#include "services/DataStore/CoreDataContainer.h"
#include "services/NetworkService/NetworkService.h"
#include "services/TitleService.h"
#include "platform/RecordingTrackingAuthorization.h"
#include "views/RatingPrompt/RatingPromptService.h"

// Only UserStorage is built here, over the same store. The database path is kept until dataStore()
// first needs it.
Dependencies::Dependencies(KeyValueStore &store, QString databasePath)
    : m_store(store)
    , m_userStorage(store)
    , m_databasePath(std::move(databasePath))
{
}

// Members go in reverse order of declaration: each service before the
// publishers and services it holds.
Dependencies::~Dependencies() = default;

// The publisher starts from the stored value. The lambda writes a value back through UserStorage.
// It captures this, and that holds because the publisher is a member and goes with the container.
StoragePublisher<ChatPositiveUsage> &Dependencies::chatPositiveUsageStorage()
{
    if (!m_chatPositiveUsageStorage) {
        m_chatPositiveUsageStorage = std::make_unique<StoragePublisher<ChatPositiveUsage>>(
            m_userStorage.chatPositiveUsage(),
            [this](const ChatPositiveUsage &usage) { m_userStorage.setChatPositiveUsage(usage); });
    }
    return *m_chatPositiveUsageStorage;
}

// Built the same way as the usage publisher, over the preferred theme.
StoragePublisher<Theme> &Dependencies::appearancePreferenceStorage()
{
    if (!m_appearancePreferenceStorage) {
        m_appearancePreferenceStorage = std::make_unique<StoragePublisher<Theme>>(
            m_userStorage.preferredTheme(),
            [this](const Theme &theme) { m_userStorage.setPreferredTheme(theme); });
    }
    return *m_appearancePreferenceStorage;
}

// Built the same way, over the version whose what's-new screen was last shown.
StoragePublisher<QString> &Dependencies::whatsNewStorage()
{
    if (!m_whatsNewStorage) {
        m_whatsNewStorage = std::make_unique<StoragePublisher<QString>>(
            m_userStorage.whatsNewShown(),
            [this](const QString &version) { m_userStorage.setWhatsNewShown(version); });
    }
    return *m_whatsNewStorage;
}

// Goes through chatPositiveUsageStorage(), so the prompt service and every other reader share one
// publisher.
RatingPromptSupporting &Dependencies::ratingPromptService()
{
    if (!m_ratingPromptService)
        m_ratingPromptService = std::make_unique<RatingPromptService>(chatPositiveUsageStorage(), 2);
    return *m_ratingPromptService;
}

NetworkSupporting &Dependencies::networkService()
{
    if (!m_networkService)
        m_networkService = std::make_unique<NetworkService>();
    return *m_networkService;
}

// When nothing has asked for the network service, there is nothing to stop. This call does not
// build the service just to stop it.
void Dependencies::stopNetwork()
{
    if (m_networkService)
        m_networkService->stop();
}

// The title service is handed the network service, which is made here if needed. That service is
// declared earlier, so it is destroyed after the title service.
TitleServiceSupporting &Dependencies::titleService()
{
    if (!m_titleService)
        m_titleService = std::make_unique<TitleService>(networkService());
    return *m_titleService;
}

// Made on first use, so a run that never reaches conversations does not open the store.
DataStore &Dependencies::dataStore()
{
    if (!m_dataStore)
        m_dataStore = std::make_unique<CoreDataContainer>(false, m_databasePath);
    return *m_dataStore;
}

CameraBackend &Dependencies::cameraBackend()
{
    if (!m_cameraBackend)
        m_cameraBackend = std::make_unique<QtCameraBackend>();
    return *m_cameraBackend;
}

// Any backend already made or set is destroyed here. A scripted backend therefore belongs in place
// before anything calls cameraBackend().
void Dependencies::setCameraBackend(std::unique_ptr<CameraBackend> backend)
{
    m_cameraBackend = std::move(backend);
}

// This and the three accessors below follow the same first-use pattern, each with its platform
// implementation.
AppSettings &Dependencies::appSettings()
{
    if (!m_appSettings)
        m_appSettings = std::make_unique<RecordingAppSettings>();
    return *m_appSettings;
}

TrackingAuthorization &Dependencies::trackingAuthorization()
{
    if (!m_trackingAuthorization)
        m_trackingAuthorization = std::make_unique<RecordingTrackingAuthorization>();
    return *m_trackingAuthorization;
}

ShareSheet &Dependencies::shareSheet()
{
    if (!m_shareSheet)
        m_shareSheet = std::make_unique<DesktopShareSheet>();
    return *m_shareSheet;
}

SelectionFeedbackGenerator &Dependencies::selectionFeedback()
{
    if (!m_selectionFeedback)
        m_selectionFeedback = std::make_unique<RecordingSelectionFeedbackGenerator>();
    return *m_selectionFeedback;
}

ImpactFeedbackGenerator &Dependencies::impactFeedback()
{
    if (!m_impactFeedback)
        m_impactFeedback = std::make_unique<RecordingImpactFeedbackGenerator>(QStringLiteral("light"));
    return *m_impactFeedback;
}
