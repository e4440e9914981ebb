/*
 * Checks how a GptRequest and its messages become the JSON body sent to the chat function: the
 * top-level keys, each message's content and role, the wire strings for roles and request types, a
 * photo encoded as a JPEG data URL, and the language code taken from the default locale. Each test
 * builds a request through typedRequest or a Message constructor and inspects toJson. The whole
 * body is also checked with ChatRequestShape::problems, wrapped under a "data" key. init pins the
 * default locale to US English before each test, and the HostedServiceRecords list from
 * crashReporter() shows which inputs were reported.
 */
#include "services/NetworkService/GptRequest.h"
#include "support/ChatRequestShape.h"
#include "support/HostedServiceRecords.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QTest>

namespace tst_GptRequest {

QImage noisyPhoto()
{
    // Noise keeps the JPEG large enough for many Base64 lines.
    QImage image(64, 48, QImage::Format_RGB32);
    // A fixed seed gives the same pixels on every run, so the JPEG size and its number of Base64
    // lines repeat from run to run.
    QRandomGenerator generator(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, generator.generate());
    return image;
}

// Builds a request holding one user text message; the request type is tutor unless the caller
// passes another.
GptRequest typedRequest(const QString &text, GptRequest::RequestType type = GptRequest::RequestType::tutor)
{
    return GptRequest({GptRequest::Message({GptRequest::Content::text(text)}, GptRequest::Role::user)}, type);
}

class TestGptRequest : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so a row that changes the default locale
    // cannot leak "de" or "sr" into the next one; languageCodeIsReadForEveryRequest depends on
    // this when it first expects "en".
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    void typedMessageEncodesItsWireForm()
    {
        const GptRequest request = typedRequest(QStringLiteral("What is 2+2?"));
        const QJsonObject json = request.toJson();

        // QJsonObject returns its keys in sorted order, so this list must stay alphabetical, and
        // the comparison fails if any key is added or dropped.
        QCOMPARE(json.keys(), QStringList({"langageCode", "message", "requestType"}));
        QCOMPARE(json.value("langageCode").toString(), "en");
        QCOMPARE(json.value("requestType").toString(), "TUTOR");
        const QJsonArray messages = json.value("message").toArray();
        QCOMPARE(messages.size(), 1);
        const QJsonObject message = messages.at(0).toObject();
        // The message's id stays on the device.
        QCOMPARE(message.keys(), QStringList({"content", "role"}));
        QCOMPARE(message.value("role").toString(), "user");
        QCOMPARE(message.value("content").toArray(),
                 QJsonArray({QJsonObject{{"type", "text"}, {"text", "What is 2+2?"}}}));
        // An empty problem list means the body, placed under "data" the way it is sent, has the
        // shape the chat function expects.
        QVERIFY(ChatRequestShape::problems(QJsonObject{{"data", json}}).isEmpty());
    }

    void everyMessageGetsItsOwnId()
    {
        const GptRequest::Message first({GptRequest::Content::text("a")}, GptRequest::Role::assistant);
        const GptRequest::Message second({GptRequest::Content::text("a")}, GptRequest::Role::assistant);
        // Each Message constructor makes a fresh id, so two messages with the same text and role
        // still differ.
        QVERIFY(!first.id.isNull());
        QVERIFY(first.id != second.id);
        QCOMPARE(first.toJson().value("role").toString(), "assistant");
    }

    void rolesOnTheWire()
    {
        QCOMPARE(GptRequest::wireValue(GptRequest::Role::system), "system");
        QCOMPARE(GptRequest::wireValue(GptRequest::Role::user), "user");
        QCOMPARE(GptRequest::wireValue(GptRequest::Role::assistant), "assistant");
    }

    void requestTypeOfEachKind_data()
    {
        QTest::addColumn<PromptType>("type");
        QTest::addColumn<QString>("wireValue");

        // Seven kinds, from scan to chemistry, all send "MATH". Rows come from allCases, so a kind
        // missing from this hash gets an empty string from value() and its row fails.
        const QHash<PromptType, QString> expected{
            {PromptType::essay, "ESSAY"},      {PromptType::rewrite, "REWRITE"}, {PromptType::summary, "SUMMARY"},
            {PromptType::scan, "MATH"},        {PromptType::text, "MATH"},       {PromptType::maths, "MATH"},
            {PromptType::quizzes, "MATH"},     {PromptType::biology, "MATH"},    {PromptType::physics, "MATH"},
            {PromptType::chemistry, "MATH"},   {PromptType::tutor, "TUTOR"},     {PromptType::other, "ASK_ANYTHING"}};
        for (const PromptType type : PromptType::allCases())
            QTest::newRow(qPrintable(type.rawValue())) << type << expected.value(type);
    }

    void requestTypeOfEachKind()
    {
        QFETCH(PromptType, type);
        QFETCH(QString, wireValue);
        // Checks both the enum-to-string mapping and that toJson writes that same string under
        // "requestType".
        QCOMPARE(GptRequest::wireValue(GptRequest::requestTypeFor(type)), wireValue);
        QCOMPARE(typedRequest("x", GptRequest::requestTypeFor(type)).toJson().value("requestType").toString(),
                 wireValue);
    }

    void photoBecomesAJpegDataUrlInCrlfLines()
    {
        HostedServiceRecords records;
        const QImage photo = noisyPhoto();
        const GptRequest::Message message(photo);

        QCOMPARE(message.role, GptRequest::Role::user);
        const QJsonArray content = message.toJson().value("content").toArray();
        QCOMPARE(content.size(), 2);
        // A photo message always starts with an empty text part before the image part.
        QCOMPARE(content.at(0).toObject(), (QJsonObject{{"type", "text"}, {"text", ""}}));
        const QJsonObject image = content.at(1).toObject();
        QCOMPARE(image.keys(), QStringList({"image_url", "type"}));
        QCOMPARE(image.value("type").toString(), "image_url");
        const QString url = image.value("image_url").toObject().value("url").toString();
        QVERIFY(url.startsWith("data:image/jpeg;base64,"));

        // mid(23) skips the 23 characters of "data:image/jpeg;base64," and leaves only the Base64
        // payload.
        const QStringList lines = url.mid(23).split("\r\n");
        QVERIFY(lines.size() > 2);
        // Every line but the last holds exactly 64 characters. The last holds 1 to 64, so the
        // payload never ends with a line break.
        for (qsizetype index = 0; index + 1 < lines.size(); ++index)
            QCOMPARE(lines.at(index).size(), 64);
        QVERIFY(!lines.last().isEmpty() && lines.last().size() <= 64);
        // Matches a lone LF or a lone CR, so every line break must be a full CRLF pair.
        QVERIFY(!url.contains(QRegularExpression("[^\r]\n|\r[^\n]")));

        // Joining the lines and decoding gives back a 64×48 image, which shows that the line
        // breaks do not damage the payload.
        const QImage decoded = QImage::fromData(QByteArray::fromBase64(lines.join("").toLatin1()), "JPEG");
        QCOMPARE(decoded.size(), photo.size());

        const GptRequest request({message}, GptRequest::RequestType::math);
        QCOMPARE(ChatRequestShape::problems(QJsonObject{{"data", request.toJson()}}), QStringList());
        QVERIFY(records.crashReporter().isEmpty());
    }

    void photoThatCannotBeEncodedKeepsOnlyTheEmptyText()
    {
        HostedServiceRecords records;
        // A null QImage cannot be encoded as JPEG, so the message keeps only its empty text part
        // and reports one non-fatal error, with no "Message" entry in its userInfo.
        const GptRequest::Message message{QImage()};

        QCOMPARE(message.content, QList<GptRequest::Content>({GptRequest::Content::text(QString())}));
        QCOMPARE(message.role, GptRequest::Role::user);
        const QList<QJsonObject> reports = records.crashReporter();
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0].value("domain").toString(), "Non-fatal");
        QVERIFY(!reports[0].value("userInfo").toObject().contains("Message"));
    }

    void languageCodeIsReadForEveryRequest_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("code");
        // Only the language part of the locale name is sent: de_AT gives "de", and the
        // Latin-script Serbian locale gives "sr".
        QTest::newRow("German in Austria") << QLocale(QLocale::German, QLocale::Austria) << "de";
        QTest::newRow("Serbian in Latin script")
            << QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia) << "sr";
        QTest::newRow("Ukrainian") << QLocale(QLocale::Ukrainian) << "uk";
    }

    void languageCodeIsReadForEveryRequest()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, code);
        HostedServiceRecords records;

        // The first request reads "en" set by init. After setDefault, the next request reads the
        // new locale, so the code is looked up each time a request is built.
        QCOMPARE(typedRequest("x").langageCode, "en");
        QLocale::setDefault(locale);
        QCOMPARE(typedRequest("x").langageCode, code);
        QVERIFY(records.crashReporter().isEmpty());
    }

    void localeWithoutLanguageIsRecordedAndSentWhole()
    {
        HostedServiceRecords records;
        // The C locale has no language, so the request sends the locale's whole name and reports
        // it once under "Locale".
        QLocale::setDefault(QLocale::c());

        const GptRequest request = typedRequest("x");
        QCOMPARE(request.langageCode, QLocale::c().name());
        const QList<QJsonObject> reports = records.crashReporter();
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0].value("userInfo").toObject().value("Locale").toString(), QLocale::c().name());
    }
};

QTEST_MAIN(TestGptRequest)

} // namespace tst_GptRequest

#include "tst_GptRequest.moc"
