/*
 * Tests the conversion between a message model and its stored entity row. It checks how each kind
 * of content maps to the sender, text, image and error columns, that photos become PNG bytes, and
 * that orders are clamped to 32 bits. It also checks how stored rows read back. Rows that cannot
 * become a message read back as nothing and leave non-fatal crash reports, which the
 * HostedServiceRecords fixture captures and reportedLines counts; each test counts only reports
 * recorded after its own fixture is created.
 */
#include "services/DataStore/MessageStorageModel.h"
#include "support/HostedServiceRecords.h"
#include "support/PhotoFixtures.h"

#include <QTest>

#include <limits>

namespace tst_MessageStorageModel {

using Contetn = MessageStorageModel::Contetn;

// A small picture that is not all one colour, so a round trip that lost or moved pixels would no
// longer compare equal.
QImage photo()
{
    QImage image(5, 3, QImage::Format_ARGB32);
    image.fill(QColor(20, 120, 200));
    image.setPixelColor(1, 1, Qt::yellow);
    return image;
}

// Builds a raw row with id "m1" and order 4; the image and error columns default to empty.
MessageEntity entity(qint16 sender, std::optional<QString> text, std::optional<QByteArray> image = {},
                     std::optional<qint16> error = {})
{
    MessageEntity entity;
    entity.id = QStringLiteral("m1");
    entity.order = 4;
    entity.sender = sender;
    entity.text = std::move(text);
    entity.image = std::move(image);
    entity.error = error;
    return entity;
}

// Collects the line field of each non-fatal report raised from MessageStorageModel.cpp that has no
// Message entry, so reports from elsewhere are not counted.
QList<int> reportedLines(const HostedServiceRecords &records)
{
    QList<int> lines;
    for (const QJsonObject &report : records.crashReporter()) {
        const QJsonObject userInfo = report.value("userInfo").toObject();
        if (report.value("domain").toString() == "Non-fatal" && !userInfo.contains("Message")
            && userInfo.value("File").toString() == "MessageStorageModel.cpp")
            lines << userInfo.value("Line").toInt();
    }
    return lines;
}

class TestMessageStorageModel : public QObject
{
    Q_OBJECT
private slots:
    // In the expected columns, users and images use sender 0 and the assistant uses 1. Only error
    // content fills error, with 0 for offline and 2 for other. Text is empty for images and
    // errors.
    void everyKindIsLaidOutInItsAttributes_data()
    {
        QTest::addColumn<Contetn>("contetn");
        QTest::addColumn<qint16>("sender");
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<bool>("hasImage");
        QTest::addColumn<std::optional<qint16>>("error");

        QTest::newRow("user") << Contetn::user("2+2?") << qint16(0) << std::optional<QString>("2+2?") << false
                              << std::optional<qint16>();
        QTest::newRow("assistant") << Contetn::assistant("2+2?") << qint16(1) << std::optional<QString>("2+2?")
                                   << false << std::optional<qint16>();
        QTest::newRow("image") << Contetn::image(photo()) << qint16(0) << std::optional<QString>() << true
                               << std::optional<qint16>();
        QTest::newRow("offline") << Contetn::error(ErrorNotification::offline) << qint16(1)
                                 << std::optional<QString>() << false << std::optional<qint16>(0);
        QTest::newRow("other") << Contetn::error(ErrorNotification::other) << qint16(1)
                               << std::optional<QString>() << false << std::optional<qint16>(2);
    }

    void everyKindIsLaidOutInItsAttributes()
    {
        QFETCH(Contetn, contetn);
        QFETCH(qint16, sender);
        QFETCH(std::optional<QString>, text);
        QFETCH(bool, hasImage);
        QFETCH(std::optional<qint16>, error);
        HostedServiceRecords records;

        const MessageStorageModel model{QStringLiteral("m1"), 7, contetn};
        const MessageEntity stored = model.toEntity();
        QCOMPARE(stored.id, std::optional<QString>("m1"));
        QCOMPARE(stored.order, 7);
        QCOMPARE(stored.sender, sender);
        QCOMPARE(stored.text, text);
        QCOMPARE(stored.image.has_value(), hasImage);
        QCOMPARE(stored.error, error);

        // Reading back must give a model equal to the one written, and a valid row must raise no
        // report.
        QCOMPARE(MessageStorageModel::fromEntity(stored), std::optional(model));
        QVERIFY(records.crashReporter().isEmpty());
    }

    void photosAreStoredAsPng()
    {
        const MessageEntity stored = MessageStorageModel{"m", 0, Contetn::image(photo())}.toEntity();
        // The stored bytes must start with the PNG file signature.
        QVERIFY(stored.image->startsWith("\x89PNG\r\n\x1a\n"));
        // Decoding and converting back to the source format must give the same pixels, so nothing
        // was lost.
        QCOMPARE(QImage::fromData(*stored.image).convertToFormat(QImage::Format_ARGB32), photo());
    }

    void ordersKeepTheirValue_data()
    {
        QTest::addColumn<qint64>("order");
        QTest::addColumn<qint32>("stored");
        QTest::newRow("0") << qint64(0) << 0;
        QTest::newRow("large") << qint64(2'000'000'000) << 2'000'000'000;
        // Beyond the 32-bit column: kept at its edge rather than wrapped around.
        QTest::newRow("too large") << qint64(1) + std::numeric_limits<qint32>::max()
                                   << std::numeric_limits<qint32>::max();
    }

    void ordersKeepTheirValue()
    {
        QFETCH(qint64, order);
        QFETCH(qint32, stored);
        const MessageEntity entity = MessageStorageModel{"m", order, Contetn::user("x")}.toEntity();
        QCOMPARE(entity.order, stored);
        // An order one past the qint32 maximum is stored as that maximum and reads back as it.
        QCOMPARE(MessageStorageModel::fromEntity(entity)->order, qint64(stored));
    }

    void storedRowsReadBack_data()
    {
        QTest::addColumn<MessageEntity>("stored");
        QTest::addColumn<std::optional<Contetn>>("contetn");
        QTest::addColumn<QList<int>>("reports"); // number of reports per distinct line

        // The photo bytes come from the model's own encoding, so the photo rows hold exactly what
        // a write would store.
        const QByteArray png = MessageStorageModel{"m", 0, Contetn::image(photo())}.toEntity().image.value();
        using OptionalContetn = std::optional<Contetn>;

        // For the assistant, error codes 3, -1 and 1 are ignored when text is present, while error
        // 0 reads as the offline error even with text.
        QTest::newRow("assistant, error 3 and text") << entity(1, "answer", {}, 3)
                                                     << OptionalContetn(Contetn::assistant("answer")) << QList<int>{};
        QTest::newRow("assistant, error -1 and text") << entity(1, "answer", {}, -1)
                                                      << OptionalContetn(Contetn::assistant("answer")) << QList<int>{};
        QTest::newRow("assistant, error 1 and text") << entity(1, "answer", {}, 1)
                                                     << OptionalContetn(Contetn::assistant("answer")) << QList<int>{};
        QTest::newRow("assistant, offline and text") << entity(1, "answer", {}, 0)
                                                     << OptionalContetn(Contetn::error(ErrorNotification::offline))
                                                     << QList<int>{};
        // With no text, an assistant row with no error or with error 3 reads as nothing and leaves
        // one report.
        QTest::newRow("assistant, nothing") << entity(1, {}) << OptionalContetn() << QList<int>{1};
        QTest::newRow("assistant, error 3, no text") << entity(1, {}, {}, 3) << OptionalContetn() << QList<int>{1};
        // Any sender other than 1, including 7 and -1, reads as a user message.
        QTest::newRow("sender 0, text") << entity(0, "question") << OptionalContetn(Contetn::user("question"))
                                        << QList<int>{};
        QTest::newRow("sender 7, text") << entity(7, "question") << OptionalContetn(Contetn::user("question"))
                                        << QList<int>{};
        QTest::newRow("sender -1, text") << entity(-1, "question") << OptionalContetn(Contetn::user("question"))
                                         << QList<int>{};
        // A user row's error column is ignored.
        QTest::newRow("user, error 0, text") << entity(0, "question", {}, 0)
                                             << OptionalContetn(Contetn::user("question")) << QList<int>{};
        QTest::newRow("user, photo") << entity(0, {}, png) << OptionalContetn(Contetn::image(photo()))
                                     << QList<int>{};
        // When a valid photo is present, the text is dropped and the row reads as an image.
        QTest::newRow("user, photo and text") << entity(0, "caption", png)
                                              << OptionalContetn(Contetn::image(photo())) << QList<int>{};
        // An undecodable image falls back to the text with one report; with no text as well, there
        // are two reports from two separate lines.
        QTest::newRow("user, broken photo and text") << entity(0, "caption", QByteArray("not a picture"))
                                                     << OptionalContetn(Contetn::user("caption")) << QList<int>{1};
        QTest::newRow("user, broken photo, no text") << entity(0, {}, QByteArray("not a picture"))
                                                     << OptionalContetn() << QList<int>{1, 1};
        // A drawing planted in the store would draw in a file of the student's.
        const QByteArray drawing = PhotoFixtures::drawingOf(QStringLiteral(VARLO_TEST_DATA_DIR "/scan/upright.gif"));
        // The drawing fixture is treated like a broken photo: the row keeps only its text, or
        // reads as nothing if there is no text.
        QTest::newRow("user, drawing and text") << entity(0, "caption", drawing)
                                                << OptionalContetn(Contetn::user("caption")) << QList<int>{1};
        QTest::newRow("user, drawing, no text") << entity(0, {}, drawing) << OptionalContetn() << QList<int>{1, 1};
        QTest::newRow("user, nothing") << entity(0, {}) << OptionalContetn() << QList<int>{1};
        MessageEntity noId = entity(1, "answer");
        noId.id.reset();
        // A row without an id cannot become a message, even with valid text.
        QTest::newRow("no id") << noId << OptionalContetn() << QList<int>{1};
    }

    void storedRowsReadBack()
    {
        QFETCH(MessageEntity, stored);
        QFETCH(std::optional<Contetn>, contetn);
        QFETCH(QList<int>, reports);
        HostedServiceRecords records;

        const std::optional<MessageStorageModel> model = MessageStorageModel::fromEntity(stored);
        QCOMPARE(model.has_value(), contetn.has_value());
        if (model) {
            QCOMPARE(model->id, *stored.id);
            QCOMPARE(model->order, qint64(stored.order));
            // Images are compared after conversion to one common format, since decoded pixels need
            // not be in ARGB32; other kinds compare directly.
            if (model->contetn.kind() == Contetn::Kind::image)
                QCOMPARE(model->contetn.image().convertToFormat(QImage::Format_ARGB32), contetn->image());
            else
                QVERIFY(model->contetn == *contetn);
        }
        const QList<int> lines = reportedLines(records);
        // Only the length of the expected list is checked. The number of reports and the number of
        // distinct lines must both equal it, so {1, 1} means two reports from two different lines.
        QCOMPARE(lines.size(), reports.size());
        QCOMPARE(QSet<int>(lines.cbegin(), lines.cend()).size(), reports.size());
    }

    void aPhotoThatCannotBeEncodedIsDroppedOnReading()
    {
        HostedServiceRecords records;
        // A null image cannot be encoded, so the row stores neither image nor text.
        const MessageEntity stored = MessageStorageModel{"m", 2, Contetn::image(QImage())}.toEntity();
        QCOMPARE(stored.image, std::nullopt);
        QCOMPARE(stored.text, std::nullopt);
        QCOMPARE(MessageStorageModel::fromEntity(stored), std::nullopt);
        // One report in all, counted over both the write and the read.
        QCOMPARE(reportedLines(records).size(), 1);
    }

    void messagesCompareEveryField()
    {
        const MessageStorageModel model{"m", 1, Contetn::user("x")};
        // Id, order and content kind must each take part in equality.
        QVERIFY(model == (MessageStorageModel{"m", 1, Contetn::user("x")}));
        QVERIFY(model != (MessageStorageModel{"n", 1, Contetn::user("x")}));
        QVERIFY(model != (MessageStorageModel{"m", 2, Contetn::user("x")}));
        QVERIFY(model != (MessageStorageModel{"m", 1, Contetn::assistant("x")}));
        // Error contents differ by their notification.
        QVERIFY(Contetn::error(ErrorNotification::offline) != Contetn::error(ErrorNotification::other));
    }
};

// Provides the application object that the image tests run under.
QTEST_MAIN(TestMessageStorageModel)

} // namespace tst_MessageStorageModel

#include "tst_MessageStorageModel.moc"
