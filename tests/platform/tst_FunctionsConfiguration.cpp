/*
 * Tests how a functions configuration of project id, region and optional emulator host becomes the
 * address of a named function. Hosted addresses use https and carry the region and project in the
 * host name. Emulator addresses use http and carry the project and region in the path. Malformed
 * parts give an invalid URL instead of some other address. The tests also cover reading the
 * configuration shipped in the app's resources, where an environment variable can set the emulator
 * host, and parsing a configuration from JSON.
 */
#include "platform/FunctionsConfiguration.h"
#include "support/ClosedFunctionAddress.h"

#include <QTest>

namespace tst_FunctionsConfiguration {

class TestFunctionsConfiguration : public QObject
{
    Q_OBJECT
private slots:
    void buildsFunctionAddresses_data()
    {
        QTest::addColumn<QString>("projectId");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("emulatorHost");
        QTest::addColumn<QString>("url");

        // An empty emulator host selects the hosted address.
        QTest::newRow("hosted") << "varlo-app" << "us-central1" << ""
                                << "https://us-central1-varlo-app.cloudfunctions.net/chatRequest";
        QTest::newRow("emulator") << "varlo-app" << "us-central1" << "127.0.0.1:5001"
                                  << "http://127.0.0.1:5001/varlo-app/us-central1/chatRequest";
        QTest::newRow("emulator by name") << "p" << "r" << "localhost:8080"
                                          << "http://localhost:8080/p/r/chatRequest";
        // A bracketed IPv6 literal with a port is kept as written in the authority.
        QTest::newRow("emulator IPv6") << "p" << "r" << "[::1]:5001" << "http://[::1]:5001/p/r/chatRequest";
        // An emulator host must be a host and port alone: a missing port, a path or user info
        // yields no address.
        QTest::newRow("emulator without port") << "p" << "r" << "localhost" << "";
        QTest::newRow("emulator with path") << "p" << "r" << "localhost:5001/x" << "";
        QTest::newRow("emulator with user") << "p" << "r" << "me@localhost:5001" << "";
        // Project and region become part of the host name or the path, so values with slashes or
        // extra dots are refused rather than changing where the request goes.
        QTest::newRow("project with slash") << "p/../x" << "r" << "" << "";
        QTest::newRow("region with dot") << "p" << "r.evil.example" << "" << "";
        QTest::newRow("no project") << "" << "r" << "" << "";
    }

    void buildsFunctionAddresses()
    {
        QFETCH(QString, projectId);
        QFETCH(QString, region);
        QFETCH(QString, emulatorHost);
        QFETCH(QString, url);

        const FunctionsConfiguration configuration{projectId, region, emulatorHost};
        const QUrl built = configuration.url(QStringLiteral("chatRequest"));
        // An empty expected url means the built URL must be invalid; otherwise the built URL must
        // match in full.
        QCOMPARE(built.isValid(), !url.isEmpty());
        if (built.isValid())
            QCOMPARE(built.toString(), url);
    }

    void readsTheShippedConfiguration()
    {
        // Clearing the variable first keeps any emulator host from the test's own environment out
        // of the shipped reading.
        qunsetenv(FunctionsConfiguration::emulatorHostVariable);
        const FunctionsConfiguration shipped = FunctionsConfiguration::fromAppResources();
        QVERIFY(!shipped.projectId.isEmpty());
        QVERIFY(!shipped.region.isEmpty());
        QVERIFY(shipped.emulatorHost.isEmpty());
        QCOMPARE(shipped.url(QStringLiteral("chatRequest")).scheme(), QStringLiteral("https"));

        // With the variable set, the second reading keeps the shipped project and region but
        // builds an emulator address from this host.
        qputenv(FunctionsConfiguration::emulatorHostVariable, "127.0.0.1:5001");
        const FunctionsConfiguration local = FunctionsConfiguration::fromAppResources();
        ClosedFunctionAddress::install();
        QCOMPARE(local.url(QStringLiteral("chatRequest")),
                 QUrl(QStringLiteral("http://127.0.0.1:5001/%1/%2/chatRequest")
                          .arg(shipped.projectId, shipped.region)));
    }

    void parsesConfigurationJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");

        QTest::newRow("complete") << QByteArray(R"({"projectId": "a-1", "region": "europe-west1"})") << true;
        QTest::newRow("no region") << QByteArray(R"({"projectId": "a"})") << false;
        // A project id given as a number is rejected, not converted to a string.
        QTest::newRow("number") << QByteArray(R"({"projectId": 5, "region": "r"})") << false;
        // fromJson gives an empty optional for anything that is not a complete object of strings.
        QTest::newRow("not JSON") << QByteArray("projectId=a") << false;
    }

    void parsesConfigurationJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        QCOMPARE(FunctionsConfiguration::fromJson(json).has_value(), valid);
    }
};

QTEST_MAIN(TestFunctionsConfiguration)

} // namespace tst_FunctionsConfiguration

#include "tst_FunctionsConfiguration.moc"
