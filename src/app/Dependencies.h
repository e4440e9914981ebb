#pragma once

#include "common/KeyValueStore.h"
#include "common/StoragePublisher.h"
#include "common/Theme.h"
#include "common/UserStorage.h"
#include "common/ChatPositiveUsage.h"

#include <QString>

#include <memory>

class AppSettings;
class CameraBackend;
class DataStore;
class ImpactFeedbackGenerator;
class NetworkService;
class NetworkSupporting;
class SelectionFeedbackGenerator;
class ShareSheet;
class RatingPromptSupporting;
class TitleServiceSupporting;
class TrackingAuthorization;

// The process's one service container. UserStorage is made at once; every
// other member on first access, then kept and handed to every later caller.
// Stored values are handed out as shared storage publishers, services by
// their interfaces. Used from the main thread only.
class Dependencies
{
public:
    // `store` backs every stored value and must outlive the container;
    // `databasePath` places the conversation store (empty: the app's data folder).
    explicit Dependencies(KeyValueStore &store = KeyValueStore::standard(),
                          QString databasePath = QString());
    ~Dependencies();
    Dependencies(const Dependencies &) = delete;
    Dependencies &operator=(const Dependencies &) = delete;

    // The key-value store behind every stored value.
    KeyValueStore &keyValueStore() { return m_store; }
    UserStorage &userStorage() { return m_userStorage; }
    StoragePublisher<ChatPositiveUsage> &chatPositiveUsageStorage();
    StoragePublisher<Theme> &appearancePreferenceStorage();
    StoragePublisher<QString> &whatsNewStorage();
    RatingPromptSupporting &ratingPromptService();
    NetworkSupporting &networkService();
    // Drops the requests under way and every later one, when the app ends.
    void stopNetwork();
    TitleServiceSupporting &titleService();
    DataStore &dataStore();
    // The machine's cameras, unless a test has put scripted ones in their place.
    CameraBackend &cameraBackend();
    void setCameraBackend(std::unique_ptr<CameraBackend> backend);
    AppSettings &appSettings();
    TrackingAuthorization &trackingAuthorization();
    // Platform layers: the share sheet and the two tap-feedback generators.
    ShareSheet &shareSheet();
    SelectionFeedbackGenerator &selectionFeedback();
    ImpactFeedbackGenerator &impactFeedback();

private:
    KeyValueStore &m_store;
    UserStorage m_userStorage;
    const QString m_databasePath;
    std::unique_ptr<StoragePublisher<ChatPositiveUsage>> m_chatPositiveUsageStorage;
    std::unique_ptr<StoragePublisher<Theme>> m_appearancePreferenceStorage;
    std::unique_ptr<StoragePublisher<QString>> m_whatsNewStorage;
    std::unique_ptr<RatingPromptSupporting> m_ratingPromptService;
    std::unique_ptr<NetworkService> m_networkService;
    std::unique_ptr<TitleServiceSupporting> m_titleService;
    std::unique_ptr<DataStore> m_dataStore;
    std::unique_ptr<CameraBackend> m_cameraBackend;
    std::unique_ptr<AppSettings> m_appSettings;
    std::unique_ptr<TrackingAuthorization> m_trackingAuthorization;
    std::unique_ptr<ShareSheet> m_shareSheet;
    std::unique_ptr<SelectionFeedbackGenerator> m_selectionFeedback;
    std::unique_ptr<ImpactFeedbackGenerator> m_impactFeedback;
};
