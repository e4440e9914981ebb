/*
 * Checks ChatPositiveUsage's JSON form: decoding needs every member with its exact type, the date
 * is stored as seconds from 2001-01-01 UTC, and encoding round-trips to the millisecond. Equality
 * compares the count, the instant and the version, so converting a date to another time zone does
 * not break it. The utc helper builds the expected UTC dates.
 */
#include "common/JSONDate.h"
#include "common/ChatPositiveUsage.h"

#include <QJsonDocument>
#include <limits>
#include <QTest>
#include <QTimeZone>

// Lets std::optional<ChatPositiveUsage> serve as a QTest column type.
Q_DECLARE_METATYPE(std::optional<ChatPositiveUsage>)

namespace tst_ChatPositiveUsage {

QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC);
}

class TestChatPositiveUsage : public QObject
{
    Q_OBJECT
private slots:
    void decodingNeedsEveryMemberWithItsType_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<ChatPositiveUsage>>("usage");

        // Builds the expected optional from count, date and version, in that order.
        const auto usage = [](qint64 count, QDateTime at, QString version) {
            return std::optional(ChatPositiveUsage{count, at, version});
        };
        // 86400.25 seconds after the reference date is one day and 250 ms: 2001-01-02
        // 00:00:00.250.
        QTest::newRow("complete")
            << QByteArray(R"({"positiveUsageCount":3,"presentedLastAt":86400.25,"lastVersionRated":"2.1"})")
            << usage(3, utc(2001, 1, 2, 0, 0, 0, 250), "2.1");
        // Negative seconds count backwards: -1 gives 2000-12-31 23:59:59, and an empty version is
        // still accepted.
        QTest::newRow("before the reference date")
            << QByteArray(R"({"positiveUsageCount":0,"presentedLastAt":-1,"lastVersionRated":""})")
            << usage(0, utc(2000, 12, 31, 23, 59, 59), "");
        // 2.0 is accepted because its value is integral; 1.5 further down is not.
        QTest::newRow("integral number written as a fraction")
            << QByteArray(R"({"positiveUsageCount":2.0,"presentedLastAt":0,"lastVersionRated":"2.1"})")
            << usage(2, utc(2001, 1, 1), "2.1");
        QTest::newRow("unknown members ignored")
            << QByteArray(R"({"positiveUsageCount":1,"presentedLastAt":0,"lastVersionRated":"1","x":1})")
            << usage(1, utc(2001, 1, 1), "1");
        QTest::newRow("missing version")
            << QByteArray(R"({"positiveUsageCount":3,"presentedLastAt":0})") << std::optional<ChatPositiveUsage>();
        QTest::newRow("missing date")
            << QByteArray(R"({"positiveUsageCount":3,"lastVersionRated":"2.1"})") << std::optional<ChatPositiveUsage>();
        QTest::newRow("count as text")
            << QByteArray(R"({"positiveUsageCount":"3","presentedLastAt":0,"lastVersionRated":"2.1"})")
            << std::optional<ChatPositiveUsage>();
        QTest::newRow("fractional count")
            << QByteArray(R"({"positiveUsageCount":1.5,"presentedLastAt":0,"lastVersionRated":"2.1"})")
            << std::optional<ChatPositiveUsage>();
        // Counts keep 64 bits: 2147483648 is 2^31 and would not fit a 32-bit int.
        QTest::newRow("count beyond 32 bits")
            << QByteArray(R"({"positiveUsageCount":2147483648,"presentedLastAt":0,"lastVersionRated":"2.1"})")
            << usage(qint64(1) << 31, utc(2001, 1, 1), "2.1");
        // The largest qint64 must still decode exactly.
        QTest::newRow("largest count")
            << QByteArray(R"({"positiveUsageCount":9223372036854775807,"presentedLastAt":0,"lastVersionRated":"2.1"})")
            << usage(std::numeric_limits<qint64>::max(), utc(2001, 1, 1), "2.1");
        QTest::newRow("negative count beyond 32 bits")
            << QByteArray(R"({"positiveUsageCount":-2147483649,"presentedLastAt":0,"lastVersionRated":"2.1"})")
            << usage(-(qint64(1) << 31) - 1, utc(2001, 1, 1), "2.1");
        // 9223372036854775808 is 2^63, one past the largest qint64, so decoding fails.
        QTest::newRow("count beyond 64 bits")
            << QByteArray(R"({"positiveUsageCount":9223372036854775808,"presentedLastAt":0,"lastVersionRated":"2.1"})")
            << std::optional<ChatPositiveUsage>();
        // 1e40 is integral but lies far beyond qint64.
        QTest::newRow("count beyond an integer")
            << QByteArray(R"({"positiveUsageCount":1e40,"presentedLastAt":0,"lastVersionRated":"2.1"})")
            << std::optional<ChatPositiveUsage>();
        QTest::newRow("date as text")
            << QByteArray(R"({"positiveUsageCount":1,"presentedLastAt":"0","lastVersionRated":"2.1"})")
            << std::optional<ChatPositiveUsage>();
        // A date far beyond any representable calendar date makes decoding fail.
        QTest::newRow("date beyond any calendar")
            << QByteArray(R"({"positiveUsageCount":1,"presentedLastAt":1e300,"lastVersionRated":"2.1"})")
            << std::optional<ChatPositiveUsage>();
        // null is not a string, so a null version is rejected just like a missing one.
        QTest::newRow("version null")
            << QByteArray(R"({"positiveUsageCount":1,"presentedLastAt":0,"lastVersionRated":null})")
            << std::optional<ChatPositiveUsage>();
    }
    void decodingNeedsEveryMemberWithItsType()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<ChatPositiveUsage>, usage);
        const QJsonDocument document = QJsonDocument::fromJson(json);
        // fromJson takes an object, so every row must first parse to one.
        QVERIFY(document.isObject());
        QCOMPARE(ChatPositiveUsage::fromJson(document.object()), usage);
    }

    void encodingRoundTripsToTheMillisecond_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<double>("seconds");
        // Zero seconds is the reference date itself.
        QTest::newRow("reference date") << utc(2001, 1, 1) << 0.0;
        // 2024-03-05 12:30:15.125 UTC encodes as 731334615.125, with the milliseconds kept as the
        // fraction.
        QTest::newRow("fraction") << utc(2024, 3, 5, 12, 30, 15, 125) << 731334615.125;
        // 1970-01-01 lies 978307200 seconds before the reference date.
        QTest::newRow("before") << utc(1970, 1, 1) << -978307200.0;
        QTest::newRow("distant past") << JSONDate::distantPast() << -63113904000.0;
        // 01:00 at UTC+1 is the instant 2001-01-01 00:00 UTC, so it encodes as 0.
        QTest::newRow("other time zone")
            << QDateTime(QDate(2001, 1, 1), QTime(1, 0), QTimeZone(3600)) << 0.0;
    }
    void encodingRoundTripsToTheMillisecond()
    {
        QFETCH(QDateTime, date);
        QFETCH(double, seconds);
        const ChatPositiveUsage usage{4, date, QStringLiteral("2.1")};
        const auto json = usage.toJson();
        QVERIFY(json);
        // The encoded object has exactly the three members and no others.
        QCOMPARE(json->size(), 3);
        QCOMPARE(json->value("presentedLastAt").toDouble(), seconds);
        QCOMPARE(ChatPositiveUsage::fromJson(*json), usage);
    }

    void equalityComparesEveryFieldAndTheInstant()
    {
        const ChatPositiveUsage usage{1, utc(2024, 1, 1), QStringLiteral("2.1")};
        // The same instant seen from UTC-2 still compares equal, because only the moment matters.
        QCOMPARE(usage, (ChatPositiveUsage{1, utc(2024, 1, 1).toTimeZone(QTimeZone(-7200)), "2.1"}));
        QVERIFY(usage != (ChatPositiveUsage{2, utc(2024, 1, 1), "2.1"}));
        // A difference of one millisecond is enough to make the values unequal.
        QVERIFY(usage != (ChatPositiveUsage{1, utc(2024, 1, 1, 0, 0, 0, 1), "2.1"}));
        QVERIFY(usage != (ChatPositiveUsage{1, utc(2024, 1, 1), "2.0"}));
    }
};

QTEST_GUILESS_MAIN(TestChatPositiveUsage)

} // namespace tst_ChatPositiveUsage

#include "tst_ChatPositiveUsage.moc"
