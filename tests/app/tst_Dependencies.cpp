/*
 * Builds the app's dependency container over a fresh key-value store and an SQLite file in a
 * temporary directory, then checks how it hands out its parts. Each accessor must return one
 * object for the container's lifetime, and a ViewsBuilder must install the container's haptic
 * feedback into the HapticFeedback statics only while the builder lives. Storage publishers must
 * read the store on first access and write back through it, and the data store must keep
 * conversations across containers opened on the same file.
 */
#include "app/Dependencies.h"
#include "app/ViewsBuilder.h"
#include "services/DataStore/DataStore.h"
#include "services/NetworkService/NetworkSupporting.h"
#include "services/TitleServiceSupporting.h"
#include "support/HostedServiceRecords.h"
#include "views/Common/HapticFeedback.h"
#include "views/RatingPrompt/RatingPromptSupporting.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace tst_Dependencies {

class TestDependencies : public QObject
{
    Q_OBJECT

    QTemporaryDir m_directory;
    // Held by pointer so init can replace it before each test; every container borrows it by
    // reference, so it must outlive them.
    std::unique_ptr<KeyValueStore> m_store;
    // Read after a theme write to find the user property that write records.
    HostedServiceRecords m_records;

    std::unique_ptr<Dependencies> make()
    {
        // Each call opens a new container on the same database file, which lets a later container
        // see what an earlier one saved.
        return std::make_unique<Dependencies>(*m_store, m_directory.filePath("VarloAI.sqlite"));
    }

private slots:
    void init()
    {
        // The temporary directory lasts for the whole test object, so the file is removed first to
        // keep values from an earlier test out of this one.
        QFile::remove(m_directory.filePath("preferences.json"));
        m_store = std::make_unique<KeyValueStore>(m_directory.filePath("preferences.json"));
    }

    void everyMemberIsMadeOnceAndShared()
    {
        auto dependencies = make();
        // Comparing addresses shows that a repeated call returns the same object rather than a new
        // one.
        QCOMPARE(&dependencies->chatPositiveUsageStorage(), &dependencies->chatPositiveUsageStorage());
        QCOMPARE(&dependencies->appearancePreferenceStorage(), &dependencies->appearancePreferenceStorage());
        QCOMPARE(&dependencies->whatsNewStorage(), &dependencies->whatsNewStorage());
        QCOMPARE(&dependencies->ratingPromptService(), &dependencies->ratingPromptService());
        QCOMPARE(&dependencies->titleService(), &dependencies->titleService());
        QCOMPARE(&dependencies->networkService(), &dependencies->networkService());
        QCOMPARE(&dependencies->dataStore(), &dependencies->dataStore());
        QCOMPARE(&dependencies->shareSheet(), &dependencies->shareSheet());
        QCOMPARE(&dependencies->selectionFeedback(), &dependencies->selectionFeedback());
        QCOMPARE(&dependencies->impactFeedback(), &dependencies->impactFeedback());
    }

    // Views get the container's tap feedback while its views builder lives,
    // and never reach it past the container's end.
    void viewsUseThePlatformLayersTheBuilderHandsIn()
    {
        auto dependencies = make();
        {
            ViewsBuilder builder(*dependencies);
            QCOMPARE(&HapticFeedback::selection(), &dependencies->selectionFeedback());
            QCOMPARE(&HapticFeedback::impact(), &dependencies->impactFeedback());
        }
        QVERIFY(&HapticFeedback::selection() != &dependencies->selectionFeedback());
        QVERIFY(&HapticFeedback::impact() != &dependencies->impactFeedback());
        dependencies.reset();
        // These calls run after the container is destroyed; a crash here would end the test run.
        HapticFeedback::selection().selectionChanged();
        HapticFeedback::impact().impactOccurred();
    }

    // The rating service counts through the container's one publisher of the
    // stored counter, which starts at the default when nothing is stored.
    void ratingServiceSharesTheCounterPublisher()
    {
        auto dependencies = make();
        RatingPromptSupporting &service = dependencies->ratingPromptService();
        StoragePublisher<ChatPositiveUsage> &usage = dependencies->chatPositiveUsageStorage();
        QCOMPARE(usage.value(), ChatPositiveUsage::defaultValue());
        service.registerPositiveUsage();
        // One registration through the service shows up in the publisher and in user storage
        // alike, so both read one counter.
        QCOMPARE(usage.value().positiveUsageCount, 1);
        QCOMPARE(dependencies->userStorage().chatPositiveUsage().positiveUsageCount, 1);
    }

    void publishersStartAtTheStoredValueWhenFirstRead()
    {
        auto dependencies = make();
        QCOMPARE(dependencies->whatsNewStorage().value(), QStringLiteral("0"));

        // This container is made before the values are written, so the reads below show that a
        // publisher takes the stored value when first asked for, not when its container is built.
        auto later = make();
        m_store->set(QStringLiteral("2.0"), QStringLiteral("whatsNewVersion"));
        m_store->set(QStringLiteral("light"), QStringLiteral("aiChat.settings.appearancePreference.preferredTheme"));
        QCOMPARE(later->whatsNewStorage().value(), QStringLiteral("2.0"));
        QCOMPARE(later->appearancePreferenceStorage().value(), Theme::light);

        // Later direct writes do not reach a publisher already made.
        m_store->set(QStringLiteral("3.0"), QStringLiteral("whatsNewVersion"));
        QCOMPARE(later->whatsNewStorage().value(), QStringLiteral("2.0"));
    }

    void publishersWriteBackThroughTheStore()
    {
        auto dependencies = make();
        dependencies->appearancePreferenceStorage().setValue(Theme::system);
        dependencies->whatsNewStorage().setValue(QStringLiteral("2.1"));
        // Theme::system is stored as the string "system" under the theme key.
        QCOMPARE(m_store->object("aiChat.settings.appearancePreference.preferredTheme"),
                 std::optional<KeyValueStore::Value>(QStringLiteral("system")));
        QCOMPARE(m_store->object("whatsNewVersion"), std::optional<KeyValueStore::Value>(QStringLiteral("2.1")));
        const auto properties = m_records.firebaseAnalytics();
        // Setting the theme also records a preferred_theme property with the same value.
        QVERIFY(std::any_of(properties.cbegin(), properties.cend(), [](const QJsonObject &record) {
            return record.value("name").toString() == "preferred_theme" && record.value("value").toString() == "system";
        }));
    }

    void conversationStoreIsPersistent()
    {
        {
            // The inner scope destroys the first container before a second one opens the same
            // file.
            auto dependencies = make();
            DataStore &store = dependencies->dataStore();
            bool done = false;
            store.saveConversation({QStringLiteral("c1"), QDateTime::currentDateTime(), QStringLiteral("Kept"),
                                    ConversationStorageModel::PromptType::essay},
                                   &store, [&done](std::optional<AppError>) { done = true; });
            // Waits, running the event loop, until the save's completion has run; the completion
            // ignores any error, so the fetch after reopening is what shows the write landed.
            QTRY_VERIFY(done);
        }
        auto reopened = make();
        const auto conversations = reopened->dataStore().fetchConversations();
        QVERIFY(conversations);
        QCOMPARE(conversations.value().size(), 1);
        QCOMPARE(conversations.value().first().title, QStringLiteral("Kept"));
    }
};

QTEST_GUILESS_MAIN(TestDependencies)

} // namespace tst_Dependencies

#include "tst_Dependencies.moc"
