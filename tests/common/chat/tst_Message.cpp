/*
 * Checks Message rows: equality and hashing by case plus payload, and the accessors that give the
 * payload back. ErrorNotification supplies the error payloads, and filledImage builds image
 * payloads that can be compared.
 */
#include "common/chat/ErrorNotification.h"
#include "common/chat/Message.h"

#include <QTest>

namespace tst_Message {

// Two calls with the same colour build separate images with identical pixels, so image rows must
// compare by content rather than by identity.
QImage filledImage(QColor color)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

class TestMessage : public QObject
{
    Q_OBJECT
private slots:
    void rowsCompareByCaseAndPayload_data()
    {
        QTest::addColumn<Message>("left");
        QTest::addColumn<Message>("right");
        QTest::addColumn<bool>("equal");

        QTest::newRow("same user text") << Message::user("2+2") << Message::user("2+2") << true;
        QTest::newRow("other user text") << Message::user("2+2") << Message::user("2+3") << false;
        QTest::newRow("user vs assistant") << Message::user("hi") << Message::assistant("hi") << false;
        QTest::newRow("assistant vs loading") << Message::assistant("hi") << Message::loading("hi") << false;
        QTest::newRow("same loading") << Message::loading("On it") << Message::loading("On it") << true;
        QTest::newRow("same notice") << Message::error(ErrorNotification::offline)
                                     << Message::error(ErrorNotification::offline) << true;
        QTest::newRow("other notice") << Message::error(ErrorNotification::offline)
                                      << Message::error(ErrorNotification::other) << false;
        QTest::newRow("same photo") << Message::image(filledImage(Qt::red)) << Message::image(filledImage(Qt::red))
                                    << true;
        QTest::newRow("other photo") << Message::image(filledImage(Qt::red)) << Message::image(filledImage(Qt::blue))
                                     << false;
        // Both texts are empty, which leaves only the case to tell the rows apart.
        QTest::newRow("empty user vs empty assistant") << Message::user("") << Message::assistant("") << false;
    }

    void rowsCompareByCaseAndPayload()
    {
        QFETCH(Message, left);
        QFETCH(Message, right);
        QFETCH(bool, equal);

        QCOMPARE(left == right, equal);
        // Equal rows must also hash equally under the same seed, here 11; unequal rows are not
        // required to hash differently.
        if (equal)
            QCOMPARE(qHash(left, 11), qHash(right, 11));
    }

    void hashCombinesCaseAndPayload()
    {
        // Same text, different case: the case number makes the difference.
        QVERIFY(qHash(Message::user("hi")) != qHash(Message::assistant("hi")));
        // These error rows differ only in their notification, so the payload alone must change the
        // hash.
        QVERIFY(qHash(Message::error(ErrorNotification::offline)) != qHash(Message::error(ErrorNotification::other)));
    }

    void rowsGiveBackTheirPayload()
    {
        QCOMPARE(Message::user("x").text(), "x");
        QCOMPARE(Message::user("x").kind(), Message::Kind::user);
        QCOMPARE(Message::image(filledImage(Qt::red)).image(), filledImage(Qt::red));
        // An image row carries no text, and text() gives an empty string for it.
        QVERIFY(Message::image(filledImage(Qt::red)).text().isEmpty());
        QCOMPARE(Message::error(ErrorNotification::other).notification(), std::optional(ErrorNotification(ErrorNotification::other)));
        // Only error rows carry a notification; other cases give nullopt.
        QCOMPARE(Message::assistant("x").notification(), std::nullopt);
    }
};

QTEST_MAIN(TestMessage)

} // namespace tst_Message

#include "tst_Message.moc"
