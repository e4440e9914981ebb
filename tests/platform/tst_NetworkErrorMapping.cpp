/*
 * Tests how Qt network reply errors map to the app's error value: a URL error domain, a code, and
 * the description passed in. It also checks which of these errors count as not connected to the
 * internet, a check that needs both the code -1009 and the URL domain.
 */
#include "platform/NetworkErrorMapping.h"
#include "platform/UrlError.h"

#include <QTest>

namespace tst_NetworkErrorMapping {

class TestNetworkErrorMapping : public QObject
{
    Q_OBJECT
private slots:
    void classifiesTransportFailures_data()
    {
        QTest::addColumn<QNetworkReply::NetworkError>("error");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("offline");

        // Could not reach any network.
        QTest::newRow("host lookup failed") << QNetworkReply::HostNotFoundError << -1009 << true;
        QTest::newRow("network down") << QNetworkReply::TemporaryNetworkFailureError << -1009 << true;
        QTest::newRow("no network session") << QNetworkReply::NetworkSessionFailedError << -1009 << true;
        QTest::newRow("background not allowed") << QNetworkReply::BackgroundRequestNotAllowedError << -1009 << true;
        // UnknownNetworkError is grouped with the cases where no network is reached, so it also
        // reports offline.
        QTest::newRow("network unreachable") << QNetworkReply::UnknownNetworkError << -1009 << true;
        // Reached a network, failed otherwise.
        QTest::newRow("timed out") << QNetworkReply::TimeoutError << int(UrlError::timedOut) << false;
        QTest::newRow("refused") << QNetworkReply::ConnectionRefusedError << int(UrlError::cannotConnectToHost) << false;
        QTest::newRow("closed") << QNetworkReply::RemoteHostClosedError << int(UrlError::networkConnectionLost) << false;
        QTest::newRow("TLS") << QNetworkReply::SslHandshakeFailedError << int(UrlError::secureConnectionFailed) << false;
        // An insecure redirect is classed as a failed secure connection, the same as a TLS
        // handshake error.
        QTest::newRow("insecure redirect") << QNetworkReply::InsecureRedirectError << int(UrlError::secureConnectionFailed) << false;
        // A refused proxy maps the same way as a refused host.
        QTest::newRow("proxy refused") << QNetworkReply::ProxyConnectionRefusedError << int(UrlError::cannotConnectToHost) << false;
        // Errors with no closer match, here a cancel, a protocol failure and a server error, fall
        // back to UrlError::unknown and are not offline.
        QTest::newRow("cancelled") << QNetworkReply::OperationCanceledError << int(UrlError::unknown) << false;
        QTest::newRow("protocol") << QNetworkReply::ProtocolFailure << int(UrlError::unknown) << false;
        QTest::newRow("server error") << QNetworkReply::InternalServerError << int(UrlError::unknown) << false;
    }

    void classifiesTransportFailures()
    {
        QFETCH(QNetworkReply::NetworkError, error);
        QFETCH(int, code);
        QFETCH(bool, offline);

        // The second argument becomes the description unchanged, whatever the error.
        const AppError appError = NetworkErrorMapping::toAppError(error, QStringLiteral("details"));
        QCOMPARE(appError.domain, UrlError::domain);
        QCOMPARE(appError.code, code);
        QCOMPARE(UrlError::isNotConnectedToInternet(appError), offline);
        QCOMPARE(appError.description(), QStringLiteral("details"));
    }

    void offlineNeedsTheUrlDomain()
    {
        // The same code in another domain does not count as offline.
        QVERIFY(!UrlError::isNotConnectedToInternet(AppError{QStringLiteral("Other"), -1009, {}}));
    }
};

QTEST_MAIN(TestNetworkErrorMapping)

} // namespace tst_NetworkErrorMapping

#include "tst_NetworkErrorMapping.moc"
