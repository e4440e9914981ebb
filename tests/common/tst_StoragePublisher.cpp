/*
 * Tests a publisher that holds one value, writes each real change through a callback at once, and
 * announces values to subscribers on a later event-loop turn. Each test gets a fresh string
 * publisher starting at "0", whose writer logs every call in m_writes. Received collects what one
 * subscriber sees through a subscription tied to its own context object. The cases pin down
 * delivery order, the skipping of equal values, what late joiners see, that ended subscriptions
 * never fire, and that queued deliveries outlive the publisher. The last case wires a Theme
 * publisher to UserStorage.
 */
#include "common/StoragePublisher.h"
#include "common/Theme.h"
#include "common/UserStorage.h"
#include "support/HostedServiceRecords.h"

#include <QTemporaryDir>
#include <QTest>

namespace tst_StoragePublisher {

// Records what one subscriber receives.
struct Received
{
    // The subscription is tied to this object, so destroying a Received is expected to end its
    // deliveries.
    QObject context;
    QStringList values;
    // Kept so a test can cancel the subscription or ask whether it is still active.
    StorageSubscription subscription;

    void subscribe(StoragePublisher<QString> &publisher)
    {
        subscription = publisher.subscribe(&context, [this](const QString &value) { values.append(value); });
    }
};

class TestStoragePublisher : public QObject
{
    Q_OBJECT
private slots:
    // A fresh publisher starting at "0" and an empty write log for every test.
    void init()
    {
        m_writes.clear();
        m_publisher = std::make_unique<StoragePublisher<QString>>(
            QStringLiteral("0"), [this](const QString &value) { m_writes.append(value); });
    }

    void creationReadsAndWritesNothing()
    {
        QCOMPARE(m_publisher->value(), QStringLiteral("0"));
        QVERIFY(m_writes.isEmpty());
    }

    // Subscribing never calls back synchronously; the current value arrives only once the event
    // loop runs.
    void theFirstValueArrivesOnALaterTurn()
    {
        Received received;
        received.subscribe(*m_publisher);
        QVERIFY(received.values.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(received.values, QStringList({"0"}));
    }

    void changesArriveInOrderAfterTheWrite()
    {
        Received received;
        received.subscribe(*m_publisher);
        m_publisher->setValue(QStringLiteral("A"));
        m_publisher->setValue(QStringLiteral("B"));
        // Written at once; announced later.
        QCOMPARE(m_writes, QStringList({"A", "B"}));
        QCOMPARE(m_publisher->value(), QStringLiteral("B"));
        QVERIFY(received.values.isEmpty());
        // The subscriber gets the value current at subscription, then each change in order.
        QTRY_COMPARE(received.values, QStringList({"0", "A", "B"}));
    }

    void anEqualValueIsNeitherWrittenNorSent()
    {
        Received received;
        received.subscribe(*m_publisher);
        m_publisher->setValue(QStringLiteral("0"));
        m_publisher->setValue(QStringLiteral("A"));
        m_publisher->setValue(QStringLiteral("A"));
        QCOMPARE(m_writes, QStringList({"A"}));
        QTRY_COMPARE(received.values, QStringList({"0", "A"}));
        // One more turn confirms that no delayed delivery follows for the skipped repeat.
        QCoreApplication::processEvents();
        QCOMPARE(received.values, QStringList({"0", "A"}));
    }

    void subscribersSeeTheSameSequenceFromWhenTheyJoined()
    {
        Received first;
        Received second;
        first.subscribe(*m_publisher);
        second.subscribe(*m_publisher);
        m_publisher->setValue(QStringLiteral("A"));
        QTRY_COMPARE(first.values, QStringList({"0", "A"}));
        QCOMPARE(second.values, first.values);

        Received late;
        late.subscribe(*m_publisher);
        m_publisher->setValue(QStringLiteral("B"));
        // A late subscriber starts from the value current when it joined, "A", not from the
        // initial "0".
        QTRY_COMPARE(late.values, QStringList({"A", "B"}));
        QCOMPARE(first.values, QStringList({"0", "A", "B"}));
        QCOMPARE(second.values, first.values);
    }

    void anEndedSubscriberIsNeverCalled()
    {
        Received kept;
        Received cancelled;
        auto destroyed = std::make_unique<Received>();
        kept.subscribe(*m_publisher);
        cancelled.subscribe(*m_publisher);
        destroyed->subscribe(*m_publisher);
        m_publisher->setValue(QStringLiteral("A"));
        // Both end with deliveries already scheduled.
        cancelled.subscription.cancel();
        // Destroys the Received and its context while deliveries for it are still queued.
        destroyed.reset();
        m_publisher->setValue(QStringLiteral("B"));
        QTRY_COMPARE(kept.values, QStringList({"0", "A", "B"}));
        QVERIFY(cancelled.values.isEmpty());
        QVERIFY(!cancelled.subscription.isActive());
    }

    void deliveriesScheduledBeforeThePublisherGoesStillArrive()
    {
        Received received;
        received.subscribe(*m_publisher);
        m_publisher->setValue(QStringLiteral("A"));
        // Destroying the publisher does not drop deliveries that are already queued.
        m_publisher.reset();
        QTRY_COMPARE(received.values, QStringList({"0", "A"}));
    }

    void theThemePublisherReportsOnlyRealChanges()
    {
        HostedServiceRecords records;
        QTemporaryDir directory;
        KeyValueStore store(directory.filePath(QStringLiteral("preferences.json")));
        UserStorage storage(store);
        // The first setValue leaves no stored key and no analytics record, so dark must already be
        // the storage's initial preference, and the equal-value rule skips the write.
        StoragePublisher<Theme> appearance(storage.preferredTheme(),
                                           [&storage](Theme theme) { storage.setPreferredTheme(theme); });
        appearance.setValue(Theme::dark);
        QVERIFY(records.firebaseAnalytics().isEmpty());
        QCOMPARE(store.object(QStringLiteral("aiChat.settings.appearancePreference.preferredTheme")),
                 std::nullopt);

        appearance.setValue(Theme::light);
        QCOMPARE(storage.preferredTheme(), Theme::light);
        QCOMPARE(records.firebaseAnalytics().size(), 1);

        // A write that bypasses the publisher reaches the store, not the publisher.
        QObject context;
        QList<Theme> received;
        appearance.subscribe(&context, [&received](Theme theme) { received.append(theme); });
        // The direct write adds an analytics record but never reaches the publisher. The
        // subscriber receives only its initial value, light, and value() stays light.
        storage.setPreferredTheme(Theme::system);
        QCOMPARE(records.firebaseAnalytics().size(), 2);
        QTRY_COMPARE(received, QList<Theme>({Theme::light}));
        QCoreApplication::processEvents();
        QCOMPARE(received, QList<Theme>({Theme::light}));
        QCOMPARE(appearance.value(), Theme::light);
    }

private:
    QStringList m_writes;
    std::unique_ptr<StoragePublisher<QString>> m_publisher;
};

QTEST_GUILESS_MAIN(TestStoragePublisher)

} // namespace tst_StoragePublisher

#include "tst_StoragePublisher.moc"
