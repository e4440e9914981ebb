/*
 * Checks ErrorNotification's mapping to and from 16-bit raw codes, its two display texts and its
 * hash. Each data function feeds rows to the test slot of the same name through QTest's columns,
 * so every row runs as its own case.
 */
#include "common/chat/ErrorNotification.h"

#include <QTest>

#include <limits>

namespace tst_ErrorNotification {

class TestErrorNotification : public QObject
{
    Q_OBJECT
private slots:
    void madeFromRawValues_data()
    {
        QTest::addColumn<qint16>("rawValue");
        // An empty optional in this column means fromRawValue must reject the code.
        QTest::addColumn<std::optional<ErrorNotification>>("notification");

        QTest::newRow("0") << qint16(0) << std::optional(ErrorNotification(ErrorNotification::offline));
        // Codes 0 and 2 are the only ones accepted here, and the gap at 1 shows the accepted codes
        // are not a contiguous range.
        QTest::newRow("1 is unassigned") << qint16(1) << std::optional<ErrorNotification>();
        QTest::newRow("2") << qint16(2) << std::optional(ErrorNotification(ErrorNotification::other));
        QTest::newRow("3") << qint16(3) << std::optional<ErrorNotification>();
        QTest::newRow("-1") << qint16(-1) << std::optional<ErrorNotification>();
        QTest::newRow("-2") << qint16(-2) << std::optional<ErrorNotification>();
        // The type's extremes, -32768 and 32767, check that codes outside the table are rejected
        // at both ends.
        QTest::newRow("min") << std::numeric_limits<qint16>::min() << std::optional<ErrorNotification>();
        QTest::newRow("max") << std::numeric_limits<qint16>::max() << std::optional<ErrorNotification>();
    }

    void madeFromRawValues()
    {
        QFETCH(qint16, rawValue);
        QFETCH(std::optional<ErrorNotification>, notification);

        QCOMPARE(ErrorNotification::fromRawValue(rawValue), notification);
        // Only accepted codes can round-trip, so the reverse check runs just for rows that hold a
        // notification.
        if (notification)
            QCOMPARE(notification->rawValue(), rawValue);
    }

    void textsOfEachNotice_data()
    {
        QTest::addColumn<ErrorNotification>("notification");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("suffix");

        QTest::newRow("offline") << ErrorNotification(ErrorNotification::offline) << "You seem to be offline."
                                 << "Go back online to submit and process requests.";
        QTest::newRow("other") << ErrorNotification(ErrorNotification::other)
                               << "There has been an issue processing your request." << "Please try again later.";
    }

    void textsOfEachNotice()
    {
        QFETCH(ErrorNotification, notification);
        QFETCH(QString, prefix);
        QFETCH(QString, suffix);
        QCOMPARE(notification.prefix(), prefix);
        QCOMPARE(notification.suffix(), suffix);
    }

    void hashesAsItsRawValue()
    {
        // Both sides use seed 5, so the notification must hash exactly as its raw code 2 would.
        QCOMPARE(qHash(ErrorNotification(ErrorNotification::other), 5), qHash(qint16(2), 5));
    }
};

QTEST_MAIN(TestErrorNotification)

} // namespace tst_ErrorNotification

#include "tst_ErrorNotification.moc"
