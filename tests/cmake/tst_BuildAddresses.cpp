/*
 * Runs the cmake configure step on a small test project with one address setting per row. It
 * checks that the step succeeds only for acceptable values, and that a refused value prints the
 * setting's name followed by "must be".
 */
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace tst_BuildAddresses {

// A mistyped address stops the configure step with a message naming the
// setting; a good one passes.
class TestBuildAddresses : public QObject
{
    Q_OBJECT

private slots:
    void configureChecksEveryAddress_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("store page") << "VARLO_STORE_PAGE" << "https://apps.example/app/id1?l=en" << true;
        QTest::newRow("store page on a port") << "VARLO_STORE_PAGE" << "http://localhost:8080/app" << true;
        // Web addresses are refused without an http or https scheme, with a blank, or when empty.
        QTest::newRow("store page without scheme") << "VARLO_STORE_PAGE" << "apps.example/app" << false;
        QTest::newRow("store page of another scheme") << "VARLO_STORE_PAGE" << "file:///etc/passwd" << false;
        QTest::newRow("store page with a blank") << "VARLO_STORE_PAGE" << "https://apps.example/my app" << false;
        QTest::newRow("empty store page") << "VARLO_STORE_PAGE" << "" << false;
        QTest::newRow("support address") << "VARLO_SUPPORT_ADDRESS" << "help@varlo.app" << true;
        // A support address needs a dotted domain and must be a single address.
        QTest::newRow("support address without domain") << "VARLO_SUPPORT_ADDRESS" << "help@varlo" << false;
        QTest::newRow("two support addresses") << "VARLO_SUPPORT_ADDRESS" << "a@varlo.app,b@varlo.app" << false;
    }
    void configureChecksEveryAddress()
    {
        QFETCH(QString, setting);
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        const QString cmake = QStandardPaths::findExecutable("cmake");
        // Skips rather than fails where cmake cannot be found.
        if (cmake.isEmpty())
            QSKIP("cmake is not on the path");
        // A fresh build directory for each row keeps one row's cached setting out of the next.
        QTemporaryDir build;
        QProcess configure;
        // Merged so that the message is found whichever channel cmake writes it to.
        configure.setProcessChannelMode(QProcess::MergedChannels);
        configure.start(cmake, {"-S", QStringLiteral(VARLO_TEST_DATA_DIR "/build-addresses"), "-B", build.path(),
                                "-D" + setting + "=" + value});
        QVERIFY(configure.waitForFinished(60000));
        const QString output = QString::fromUtf8(configure.readAll());
        // Any nonzero exit counts as a refusal.
        QCOMPARE(configure.exitCode() == 0, accepted);
        if (!accepted)
            QVERIFY2(output.contains(setting + " must be"), qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(TestBuildAddresses)

} // namespace tst_BuildAddresses

#include "tst_BuildAddresses.moc"
