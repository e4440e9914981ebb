/*
 * Tests Logger, which sends events, user properties and errors to the product analytics, Firebase
 * Analytics and a crash reporter. HostedServiceRecords captures what each service received as a
 * list of JSON objects. init gives every test function and data row a fresh record, and cleanup
 * drops it and clears the preview environment variable, so each count below starts at zero. The
 * file also covers makeError, the caller's source location, the path helper lastPathComponent,
 * calls from several threads and the shared analytics client's upload settings.
 */
#include "common/AmplitudeService.h"
#include "common/Logger.h"
#include "support/HostedServiceRecords.h"
#include "utils/LastPathComponent.h"

#include <QJsonArray>
#include <QThread>
#include <QTest>

namespace tst_Logger {

using TextMap = QMap<QString, QString>;
using OptionalTextMap = std::optional<TextMap>;

class TestLogger : public QObject
{
    Q_OBJECT
private slots:
    // A fresh record per test and per data row keeps each size check from counting calls made
    // earlier.
    void init() { m_records = std::make_unique<HostedServiceRecords>(); }
    void cleanup()
    {
        m_records.reset();
        // previewEnvironmentSuppressesRecording sets this variable. Clearing it keeps later tests
        // recording errors.
        qunsetenv("XCODE_RUNNING_FOR_PREVIEWS");
    }

    void eventsReachEveryService_data()
    {
        QTest::addColumn<OptionalTextMap>("parameters");
        QTest::addColumn<QString>("logLine");

        // No map and an empty map both give the bare "Event:" line with no bracket list. In the
        // JSON, though, a missing map omits the properties key, while an empty map gives an empty
        // object.
        QTest::newRow("no parameters") << OptionalTextMap() << "Event: response_copied";
        QTest::newRow("empty parameters") << OptionalTextMap(TextMap()) << "Event: response_copied";
        QTest::newRow("one parameter")
            << OptionalTextMap(TextMap{{"source", "camera"}})
            << "Event: response_copied\n[\"source\": \"camera\"]\n";
        // In the crash log line, quotes become \" and backslashes become \\. So the key say "hi"
        // is written "say \"hi\"" and the value C:\dir is written "C:\\dir".
        QTest::newRow("quotes and backslashes are escaped")
            << OptionalTextMap(TextMap{{"say \"hi\"", "C:\\dir"}})
            << "Event: response_copied\n[\"say \\\"hi\\\"\": \"C:\\\\dir\"]\n";
    }
    void eventsReachEveryService()
    {
        QFETCH(OptionalTextMap, parameters);
        QFETCH(QString, logLine);

        Logger::logEvent(QStringLiteral("response_copied"), parameters);

        const QList<QJsonObject> amplitude = m_records->amplitude();
        QCOMPARE(amplitude.size(), 1);
        QCOMPARE(amplitude[0].value("event_type").toString(), QStringLiteral("response_copied"));
        const QList<QJsonObject> firebase = m_records->firebaseAnalytics();
        QCOMPARE(firebase.size(), 1);
        QCOMPARE(firebase[0].value("name").toString(), QStringLiteral("response_copied"));
        // With a map, both analytics services must get exactly its entries as a JSON object.
        // Without one, neither may have the key at all.
        if (parameters) {
            QJsonObject expected;
            for (auto it = parameters->cbegin(); it != parameters->cend(); ++it)
                expected.insert(it.key(), it.value());
            QCOMPARE(amplitude[0].value("event_properties").toObject(), expected);
            QCOMPARE(firebase[0].value("parameters").toObject(), expected);
        } else {
            QVERIFY(!amplitude[0].contains("event_properties"));
            QVERIFY(!firebase[0].contains("parameters"));
        }
        // Each event also leaves one "log" entry in the crash reporter, holding the formatted
        // line.
        const QList<QJsonObject> crash = m_records->crashReporter();
        QCOMPARE(crash.size(), 1);
        QCOMPARE(crash[0].value("type").toString(), QStringLiteral("log"));
        QCOMPARE(crash[0].value("message").toString(), logLine);
    }

    void aMapOfSeveralEntriesIsOneBracketedList()
    {
        Logger::logEvent(QStringLiteral("onboarding_screen_2_shown"), TextMap{{"id", "2"}, {"b", "x"}});
        const QString line = m_records->crashReporter().value(0).value("message").toString();
        const QString prefix = QStringLiteral("Event: onboarding_screen_2_shown\n[");
        QVERIFY2(line.startsWith(prefix) && line.endsWith(QStringLiteral("]\n")), qPrintable(line));
        // The prefix and the trailing "]\n" are cut off, and the rest is split on ", ". The
        // entries are sorted before comparison, so the test does not depend on the order the map
        // is written in.
        QStringList entries = line.mid(prefix.size()).chopped(2).split(QStringLiteral(", "));
        entries.sort();
        QCOMPARE(entries, QStringList({"\"b\": \"x\"", "\"id\": \"2\""}));
    }

    void userPropertiesReachEveryService()
    {
        Logger::setUserProperty(QStringLiteral("preferred_theme"), QStringLiteral("light"));
        // A nullopt value clears the property. Firebase and the crash reporter receive it as JSON
        // null, but the product analytics gets no entry, so it records one call instead of two.
        Logger::setUserProperty(QStringLiteral("preferred_theme"), std::nullopt);

        // An absent value is not sent to the product analytics.
        const QList<QJsonObject> amplitude = m_records->amplitude();
        QCOMPARE(amplitude.size(), 1);
        QCOMPARE(amplitude[0].value("user_properties").toObject(),
                 QJsonObject({{"$set", QJsonObject({{"preferred_theme", "light"}})}}));

        const QList<QJsonObject> firebase = m_records->firebaseAnalytics();
        QCOMPARE(firebase.size(), 2);
        QCOMPARE(firebase[0].value("value"), QJsonValue("light"));
        QCOMPARE(firebase[1].value("value"), QJsonValue(QJsonValue::Null));
        QCOMPARE(firebase[1].value("name").toString(), QStringLiteral("preferred_theme"));

        const QList<QJsonObject> crash = m_records->crashReporter();
        QCOMPARE(crash.size(), 2);
        QCOMPARE(crash[0].value("type").toString(), QStringLiteral("customValue"));
        QCOMPARE(crash[0].value("key").toString(), QStringLiteral("preferred_theme"));
        QCOMPARE(crash[0].value("value"), QJsonValue("light"));
        QCOMPARE(crash[1].value("value"), QJsonValue(QJsonValue::Null));
    }

    void makeErrorIsANonFatalWithTheMessage_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<QVariantMap>("expected");

        // An empty message adds no "Message" key. A non-empty one is set as "Message", replacing
        // any value the map already has, while other keys are kept.
        QTest::newRow("nothing") << QString() << QVariantMap() << QVariantMap();
        QTest::newRow("message") << "Fetch failed" << QVariantMap()
                                 << QVariantMap{{"Message", "Fetch failed"}};
        QTest::newRow("map only") << QString() << QVariantMap{{"id", 7}} << QVariantMap{{"id", 7}};
        QTest::newRow("empty message keeps the map's Message")
            << QString() << QVariantMap{{"Message", "given"}} << QVariantMap{{"Message", "given"}};
        QTest::newRow("message replaces the map's Message")
            << "Fetch failed" << QVariantMap{{"Message", "given"}, {"id", 7}}
            << QVariantMap{{"Message", "Fetch failed"}, {"id", 7}};
    }
    void makeErrorIsANonFatalWithTheMessage()
    {
        QFETCH(QString, message);
        QFETCH(QVariantMap, userInfo);
        QFETCH(QVariantMap, expected);

        const AppError error = Logger::makeError(message, userInfo);
        QCOMPARE(error.domain, QStringLiteral("Non-fatal"));
        QCOMPARE(error.code, 0);
        QCOMPARE(error.userInfo, expected);
        // makeError only builds the error; nothing reaches the crash reporter until record is
        // called.
        QVERIFY(m_records->crashReporter().isEmpty());
    }

    void recordAddsTheCallingFileAndLine()
    {
        // The error's own "File" and "Line" entries are overwritten by record with the caller's
        // location.
        AppError error{QStringLiteral("Store"), 3,
                       {{"Message", "Save failed"}, {"File", "elsewhere.cpp"}, {"Line", 1}}};
        // The record call sits on the next line, and its default source location is taken there.
        const int line = __LINE__ + 1;
        Logger::record(error);

        const QList<QJsonObject> crash = m_records->crashReporter();
        QCOMPARE(crash.size(), 1);
        QCOMPARE(crash[0].value("type").toString(), QStringLiteral("error"));
        QCOMPARE(crash[0].value("domain").toString(), QStringLiteral("Store"));
        QCOMPARE(crash[0].value("code").toInt(), 3);
        const QJsonObject userInfo = crash[0].value("userInfo").toObject();
        QCOMPARE(userInfo.value("Message").toString(), QStringLiteral("Save failed"));
        // Only the file name is kept, not its directory path.
        QCOMPARE(userInfo.value("File").toString(), QStringLiteral("tst_Logger.cpp"));
        QCOMPARE(userInfo.value("Line").toInt(), line);
    }

    void recordTakesAGivenSourceLocation()
    {
        // When a location is passed explicitly, record uses it instead of its own call site.
        const std::source_location where = std::source_location::current();
        Logger::record(Logger::makeError(QString()), where);
        const QJsonObject userInfo = m_records->crashReporter().value(0).value("userInfo").toObject();
        QCOMPARE(userInfo.value("Line").toInt(), int(where.line()));
    }

    void lastPathComponentOfAPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("component");
        QTest::newRow("absolute") << "/src/views/Chat/ChatViewModel.cpp" << "ChatViewModel.cpp";
        // Trailing and doubled slashes are skipped. A string of only slashes comes back unchanged,
        // and an empty string stays empty.
        QTest::newRow("trailing slash") << "/src/views/" << "views";
        QTest::newRow("doubled slashes") << "src//a.cpp" << "a.cpp";
        QTest::newRow("no slash") << "main.cpp" << "main.cpp";
        QTest::newRow("only slashes") << "//" << "//";
        QTest::newRow("empty") << "" << "";
    }
    void lastPathComponentOfAPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, component);
        QCOMPARE(lastPathComponent(path), component);
    }

    void previewEnvironmentSuppressesRecording_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("value");
        QTest::addColumn<bool>("recorded");
        // Only the value "1" holds back errors; the variable being absent, "0" or empty still lets
        // them be recorded.
        QTest::newRow("absent") << std::optional<QByteArray>() << true;
        QTest::newRow("0") << std::optional<QByteArray>("0") << true;
        QTest::newRow("empty") << std::optional<QByteArray>("") << true;
        QTest::newRow("1") << std::optional<QByteArray>("1") << false;
    }
    void previewEnvironmentSuppressesRecording()
    {
        QFETCH(std::optional<QByteArray>, value);
        QFETCH(bool, recorded);
        if (value)
            qputenv("XCODE_RUNNING_FOR_PREVIEWS", *value);

        Logger::record(Logger::makeError(QStringLiteral("boom")));
        QCOMPARE(m_records->crashReporter().size(), recorded ? 1 : 0);

        // Only errors are held back; events still go out.
        Logger::logEvent(QStringLiteral("response_shared"));
        // Events are not affected by the variable, whether or not errors are held back.
        QCOMPARE(m_records->firebaseAnalytics().size(), 1);
    }

    void callableFromManyThreadsAtOnce()
    {
        QList<QThread *> threads;
        for (int t = 0; t < 4; ++t) {
            // Four threads each make 25 calls of both kinds. That is 100 events for each analytics
            // service, plus 100 log lines and 100 errors, giving 200 crash-reporter entries, with
            // no entry lost.
            threads.append(QThread::create([] {
                for (int i = 0; i < 25; ++i) {
                    Logger::logEvent(QStringLiteral("response_copied"));
                    Logger::record(Logger::makeError(QStringLiteral("boom")));
                }
            }));
            threads.last()->start();
        }
        for (QThread *thread : threads) {
            // wait returns false if a thread has not finished within 10 seconds, which fails the
            // test. A thread is deleted only after it has finished.
            QVERIFY(thread->wait(10000));
            delete thread;
        }
        QCOMPARE(m_records->amplitude().size(), 100);
        QCOMPARE(m_records->firebaseAnalytics().size(), 100);
        QCOMPARE(m_records->crashReporter().size(), 200);
    }

    void theSharedClientUploadsInBatchesOfThirtyOrEveryThirtySeconds()
    {
        const AmplitudeClient::Configuration configuration = AmplitudeService::configuration();
        QCOMPARE(configuration.flushQueueSize, 30);
        QCOMPARE(configuration.flushInterval, std::chrono::milliseconds(30000));
        // shared() must return the same instance on every call, so every caller feeds one queue.
        QCOMPARE(&AmplitudeService::shared(), &AmplitudeService::shared());
    }

private:
    // Owned through unique_ptr so cleanup can destroy the record between tests.
    std::unique_ptr<HostedServiceRecords> m_records;
};

QTEST_GUILESS_MAIN(TestLogger)

} // namespace tst_Logger

#include "tst_Logger.moc"
