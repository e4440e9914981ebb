/*
 * Tests when RatingPromptService decides to show the rating prompt and what it writes back. Each
 * test starts from a temporary KeyValueStore, plants a ChatPositiveUsage record, and wraps it in a
 * StoragePublisher whose write callback counts writes and stores the value. The service reads the
 * time from m_now, so a test can move the clock after start. The local time zone is fixed at UTC+9
 * so that local and UTC calendar days split apart, which shows that days are compared in local
 * time.
 */
#include "common/JSONDate.h"
#include "common/KeyValueStore.h"
#include "common/StoragePublisher.h"
#include "common/UserStorage.h"
#include "views/RatingPrompt/RatingPromptService.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

// Lets ChatPositiveUsage travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(ChatPositiveUsage)

namespace tst_RatingPromptService {

// Builds a local time in 2024, for example local(3, 10, 12) for March 10 at noon.
QDateTime local(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute), Qt::LocalTime);
}

// The version text the service records when the application version is empty.
const QString noVersionText = QStringLiteral("your platform does not support this feature.");

// The service over a temporary store, wired as the service container wires it.
class TestRatingPromptService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Nine hours ahead of UTC all year: local and UTC calendar days differ.
        qputenv("TZ", "JST-9");
        // Makes the C library read the new TZ value now; the check below confirms the shift is in
        // effect before any test relies on it.
        tzset();
        QCOMPARE(QDateTime(QDate(2024, 1, 1), QTime(20, 0), Qt::UTC).toLocalTime(),
                 QDateTime(QDate(2024, 1, 2), QTime(5, 0), Qt::LocalTime));
    }

    // Each test gets a new store in a new temporary folder, version 2.1, zero writes and a clock
    // at March 10, 12:00.
    void init()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("2.1"));
        m_directory = std::make_unique<QTemporaryDir>();
        m_store = std::make_unique<KeyValueStore>(m_directory->filePath(QStringLiteral("preferences.json")));
        m_writes = 0;
        m_now = local(3, 10, 12);
    }

    void cleanup()
    {
        // The service is built over the publisher, so it is destroyed first; the version is reset
        // because some tests change it.
        m_service.reset();
        m_storage.reset();
        QCoreApplication::setApplicationVersion(QStringLiteral("2.1"));
    }

    void decidesFromCountDayAndVersion_data()
    {
        QTest::addColumn<ChatPositiveUsage>("stored");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("presents");

        // distantPast stands for "never shown".
        const QDateTime never = JSONDate::distantPast();
        const auto usage = [](qint64 count, QDateTime at, QString version) {
            return ChatPositiveUsage{count, at, version};
        };
        const QDateTime noon = local(3, 10, 12);
        QTest::newRow("fresh") << usage(0, never, "") << noon << false;
        QTest::newRow("first use") << usage(1, never, "") << noon << false;
        QTest::newRow("second use") << usage(2, never, "") << noon << true;
        QTest::newRow("third use") << usage(3, never, "") << noon << true;
        // 2^31 is one past the largest 32-bit int, so the count must not wrap to a negative value.
        QTest::newRow("count beyond 32 bits") << usage(qint64(1) << 31, never, "") << noon << true;
        // In UTC+9, 00:05 on March 10 is 15:05 UTC March 9 and 23:55 is 14:55 UTC March 10; still
        // no prompt there, while 23:50 March 9 and 00:10 March 10 do prompt, so days are counted
        // in local time.
        QTest::newRow("older version, shown yesterday")
            << usage(2, local(3, 9, 12), "2.0") << noon << true;
        QTest::newRow("older version, shown yesterday, one use since")
            << usage(1, local(3, 9, 12), "2.0") << noon << false;
        // 00:05 and 23:55 local fall on different UTC days.
        QTest::newRow("older version, shown earlier today")
            << usage(2, local(3, 10, 0, 5), "2.0") << local(3, 10, 23, 55) << false;
        // 23:50 and 00:10 local fall on one UTC day.
        QTest::newRow("older version, shown just before local midnight")
            << usage(2, local(3, 9, 23, 50), "2.0") << local(3, 10, 0, 10) << true;
        // Once this version is recorded, no count or time since then brings the prompt back.
        QTest::newRow("this version, shown long ago")
            << usage(7, local(1, 2, 12), "2.1") << noon << false;
        QTest::newRow("this version, no showing recorded")
            << usage(2, never, "2.1") << noon << false;
    }
    void decidesFromCountDayAndVersion()
    {
        QFETCH(ChatPositiveUsage, stored);
        QFETCH(QDateTime, now);
        QFETCH(bool, presents);
        start(stored);
        m_now = now;

        QCOMPARE(m_service->shouldPresentPrompt(), presents);

        // Presenting resets the count to 0 and records the time and version 2.1 in a single write;
        // declining writes nothing at all.
        const ChatPositiveUsage expected = presents ? ChatPositiveUsage{0, now, QStringLiteral("2.1")} : stored;
        QCOMPARE(m_storage->value(), expected);
        // Reading back from the store shows that the write went through the publisher's callback.
        QCOMPARE(UserStorage(*m_store).chatPositiveUsage(), expected);
        QCOMPARE(m_writes, presents ? 1 : 0);
    }

    void aVersionIsPromptedOnce()
    {
        start(ChatPositiveUsage::defaultValue());
        m_service->registerPositiveUsage();
        QVERIFY(!m_service->shouldPresentPrompt());
        m_service->registerPositiveUsage();
        QVERIFY(m_service->shouldPresentPrompt());
        // Directly after showing, the count is back to 0 and the version matches, so the prompt is
        // refused.
        QVERIFY(!m_service->shouldPresentPrompt());

        // However many uses and days follow.
        for (int day = 11; day <= 14; ++day) {
            m_now = local(3, day, 9);
            m_service->registerPositiveUsage();
            QVERIFY(!m_service->shouldPresentPrompt());
        }
        // Four uses have been counted since the showing, whose time stays at March 10, 12:00.
        QCOMPARE(m_storage->value(), (ChatPositiveUsage{4, local(3, 10, 12), "2.1"}));

        // An update on a later day prompts again, once.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.2"));
        // With version 2.2, four uses and a different day from March 10, the prompt shows again
        // and the record restarts on March 14, 09:00.
        QVERIFY(m_service->shouldPresentPrompt());
        QCOMPARE(UserStorage(*m_store).chatPositiveUsage(), (ChatPositiveUsage{0, local(3, 14, 9), "2.2"}));
        m_service->registerPositiveUsage();
        m_service->registerPositiveUsage();
        QVERIFY(!m_service->shouldPresentPrompt());
    }

    void anUpdateOnTheDayOfAShowingWaitsForTheNextDay()
    {
        start(ChatPositiveUsage::defaultValue());
        m_now = local(3, 10, 8);
        m_service->registerPositiveUsage();
        m_service->registerPositiveUsage();
        QVERIFY(m_service->shouldPresentPrompt());

        QCoreApplication::setApplicationVersion(QStringLiteral("2.2"));
        m_service->registerPositiveUsage();
        m_service->registerPositiveUsage();
        m_now = local(3, 10, 23, 59);
        // 23:59 is still the day of the 08:00 showing, so the update has to wait; one minute later
        // it prompts.
        QVERIFY(!m_service->shouldPresentPrompt());
        m_now = local(3, 11, 0, 0);
        QVERIFY(m_service->shouldPresentPrompt());
    }

    void withoutAVersionItsStandInIsPromptedOnce()
    {
        QCoreApplication::setApplicationVersion(QString());
        start(ChatPositiveUsage::defaultValue());
        m_service->registerPositiveUsage();
        m_service->registerPositiveUsage();
        QVERIFY(m_service->shouldPresentPrompt());
        // With no application version, this text is recorded in its place.
        QCOMPARE(UserStorage(*m_store).chatPositiveUsage().lastVersionRated, noVersionText);

        m_now = local(3, 12, 12);
        m_service->registerPositiveUsage();
        m_service->registerPositiveUsage();
        // Two days later the empty version again maps to the recorded text, so it counts as the
        // same version.
        QVERIFY(!m_service->shouldPresentPrompt());
    }

    void eachUseIsStoredThenAnnouncedOnce()
    {
        const ChatPositiveUsage stored{4, local(2, 1, 12), QStringLiteral("2.0")};
        start(stored);
        QSignalSpy updated(m_service.get(), &RatingPromptSupporting::onUpdated);
        QList<qint64> countsWhenAnnounced;
        connect(m_service.get(), &RatingPromptSupporting::onUpdated, this,
                [&] { countsWhenAnnounced.append(UserStorage(*m_store).chatPositiveUsage().positiveUsageCount); });

        for (int use = 0; use < 3; ++use)
            m_service->registerPositiveUsage();

        QCOMPARE(updated.count(), 3);
        // The handler reads 5, 6 and 7 from the store, so each use is written before onUpdated is
        // emitted.
        QCOMPARE(countsWhenAnnounced, QList<qint64>({5, 6, 7}));
        // Registering a use changes only the count; the date and version of the last showing stay.
        QCOMPARE(m_storage->value(), (ChatPositiveUsage{7, stored.presentedLastAt, stored.lastVersionRated}));

        // Deciding announces nothing.
        QVERIFY(m_service->shouldPresentPrompt());
        QVERIFY(!m_service->shouldPresentPrompt());
        // Both decisions, the one that presents and the one that declines, leave onUpdated
        // untouched.
        QCOMPARE(updated.count(), 3);
    }

private:
    // Plants a stored record, then builds the publisher and service over it.
    void start(const ChatPositiveUsage &stored)
    {
        // The record is stored first so that the publisher's starting value is whatever the store
        // reads back.
        UserStorage(*m_store).setChatPositiveUsage(stored);
        m_storage = std::make_unique<StoragePublisher<ChatPositiveUsage>>(
            UserStorage(*m_store).chatPositiveUsage(), [this](const ChatPositiveUsage &usage) {
                ++m_writes;
                UserStorage(*m_store).setChatPositiveUsage(usage);
            });
        // The threshold is two uses, and the clock lambda reads m_now on every call.
        m_service = std::make_unique<RatingPromptService>(*m_storage, 2, [this] { return m_now; });
    }

    std::unique_ptr<QTemporaryDir> m_directory;
    std::unique_ptr<KeyValueStore> m_store;
    std::unique_ptr<StoragePublisher<ChatPositiveUsage>> m_storage;
    // Declared after m_storage, so it is destroyed before the publisher it refers to.
    std::unique_ptr<RatingPromptService> m_service;
    // Counts the publisher's writes, so tests can tell whether a decision stored anything.
    int m_writes = 0;
    QDateTime m_now;
};

// The service needs no window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestRatingPromptService)

} // namespace tst_RatingPromptService

#include "tst_RatingPromptService.moc"
