/*
 * Checks that the permission card opens the settings address its AppSettings supplies, and that
 * with no address it opens nothing and files one crash report without a message.
 * ScriptedAppSettings returns a fixed address and records each address passed to open.
 */
#include "platform/AppSettings.h"
#include "support/HostedServiceRecords.h"
#include "views/Scan/PermissionCard.h"

#include <QTest>

namespace tst_PermissionCard {

// A settings page at a given address; records what it was asked to open.
class ScriptedAppSettings : public AppSettings
{
public:
    explicit ScriptedAppSettings(QUrl url)
        : m_url(std::move(url))
    {
    }
    QUrl settingsUrl() const override { return m_url; }
    // Collects every address the card asks to open, so the test can count them.
    void open(const QUrl &url) override { opened << url; }

    QList<QUrl> opened;

private:
    QUrl m_url;
};

class TestPermissionCard : public QObject
{
    Q_OBJECT

private slots:
    void openSettings_data()
    {
        QTest::addColumn<QUrl>("address");
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("records");
        QTest::newRow("the app's page") << QUrl("app-settings:") << 1 << 0;
        // An empty address is not opened; the single report carries no message entry.
        QTest::newRow("no address: an empty record") << QUrl() << 0 << 1;
    }
    void openSettings()
    {
        QFETCH(QUrl, address);
        QFETCH(int, opened);
        QFETCH(int, records);
        HostedServiceRecords hosted;
        ScriptedAppSettings settings(address);
        PermissionCard card(settings);
        card.openSettings();
        QCOMPARE(settings.opened.size(), opened);
        const QList<QJsonObject> recorded = hosted.crashReporter();
        QCOMPARE(recorded.size(), records);
        if (records)
            QVERIFY(!recorded.first().value("userInfo").toObject().contains("Message"));
    }
};

QTEST_MAIN(TestPermissionCard)

} // namespace tst_PermissionCard

#include "tst_PermissionCard.moc"
