/*
 * Tests the title service in three ways: the fixed instruction it appends, how parseReply turns
 * the tutor's reply text into a title and category or an error, and the full round trip through a
 * fake cloud function on loopback. Prose, an object wrapped in prose, a quoted string or empty
 * text fail in the JSON parser's domain. JSON of the wrong shape fails as a bad server response,
 * and a missing title or category is also sent to the crash reporter. Round-trip tests queue
 * replies on the fake, serve them in order through a real NetworkService, and then inspect the
 * request body the fake recorded.
 */
#include "platform/UrlError.h"
#include "services/NetworkService/NetworkService.h"
#include "services/TitleService.h"
#include "support/AwaitResult.h"
#include "support/FakeCloudFunction.h"
#include "support/HostedServiceRecords.h"

#include <QJsonArray>
#include <QTest>

#include <optional>

namespace tst_TitleService {

// Plain string literals throughout: moc misreads some raw strings.

const QString parserDomain = QStringLiteral("JSONParseError");

// Runs one generateTitle through awaitResult. It gives the handler's result, or none if no result
// came within awaitResult's ten-second default.
std::optional<Result<GeneratedTitle>> generateAndWait(TitleServiceSupporting &service,
                                                      const QList<GptRequest::Message> &history)
{
    return awaitResult<GeneratedTitle>([&](QObject *context, auto handler) {
        service.generateTitle(history, context, std::move(handler));
    });
}

// A 40×30 solid-colour image used as the one photo message in the history. The request check
// compares its JSON as the message itself encodes it.
QImage smallPhoto()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 90));
    return image;
}

class TestTitleService : public QObject
{
    Q_OBJECT
private slots:
    // Pins the instruction exactly. The six line lengths sum to 119+46+52+75+70+62 = 424, and five
    // newlines make 429. Any change to the wording changes these numbers.
    void instructionIsSixLines()
    {
        const QStringList lines = TitleService::instruction().split('\n');
        QCOMPARE(TitleService::instruction().size(), 429);
        QCOMPARE(lines.size(), 6);
        QList<qsizetype> lengths;
        for (const QString &line : lines)
            lengths << line.size();
        QCOMPARE(lengths, QList<qsizetype>({119, 46, 52, 75, 70, 62}));
        QCOMPARE(lines[3], "Example: \"{\"title\": \"The system of linear equations\", \"category\": \"math\"}\".");
        QCOMPARE(lines[5], "If none of the categories fit, return \"other\" as the category.");
    }

    void parsesTheReplyText_data()
    {
        // Columns: the reply text, the expected title and category (empty when an error is
        // expected), the expected error domain (empty for success), and how many crash reports
        // parsing should leave.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("errorDomain");
        QTest::addColumn<int>("recorded");

        // An empty domain marks a row that must succeed.
        const QString none;
        const QString url = UrlError::domain;
        QTest::newRow("title and category") << "{\"title\": \"Linear equations\", \"category\": \"math\"}"
                                            << "Linear equations" << "math" << none << 0;
        QTest::newRow("further strings ignored") << "{\"title\": \"T\", \"category\": \"biology\", \"note\": \"x\"}"
                                                 << "T" << "biology" << none << 0;
        QTest::newRow("any category text") << "{\"category\": \"astronomy\", \"title\": \"Stars\"}" << "Stars"
                                           << "astronomy" << none << 0;
        // Empty strings still count as present, so this row succeeds and records nothing.
        QTest::newRow("empty strings") << "{\"title\": \"\", \"category\": \"\"}" << "" << "" << none << 0;
        QTest::newRow("wrapped in other text") << "Sure! {\"title\": \"T\", \"category\": \"math\"}" << none << none
                                               << parserDomain << 0;
        QTest::newRow("inside a JSON string") << "\"{\\\"title\\\": \\\"T\\\", \\\"category\\\": \\\"math\\\"}\"" << none
                                              << none << parserDomain << 0;
        QTest::newRow("not JSON") << "Linear equations" << none << none << parserDomain << 0;
        QTest::newRow("empty text") << "" << none << none << parserDomain << 0;
        // A wrong value type is a bad server response but, unlike a missing key, it is not
        // reported.
        QTest::newRow("category a number") << "{\"title\": \"T\", \"category\": 5}" << none << none << url << 0;
        QTest::newRow("nested object") << "{\"title\": {\"text\": \"T\"}, \"category\": \"math\"}" << none << none
                                       << url << 0;
        QTest::newRow("a list") << "[\"T\", \"math\"]" << none << none << url << 0;
        QTest::newRow("no category") << "{\"title\": \"T\"}" << none << none << url << 1;
        QTest::newRow("no title") << "{\"category\": \"math\"}" << none << none << url << 1;
        QTest::newRow("empty object") << "{}" << none << none << url << 1;
    }

    void parsesTheReplyText()
    {
        QFETCH(QString, reply);
        QFETCH(QString, title);
        QFETCH(QString, category);
        QFETCH(QString, errorDomain);
        QFETCH(int, recorded);
        // Records are made per row, so each row counts only its own crash reports.
        HostedServiceRecords records;

        const Result<GeneratedTitle> result = TitleService::parseReply(reply);
        // Success is expected exactly when the row names no error domain.
        QCOMPARE(result.hasValue(), errorDomain.isEmpty());
        if (result) {
            QCOMPARE(result.value().title, title);
            QCOMPARE(result.value().category, category);
        } else {
            QCOMPARE(result.error().domain, errorDomain);
            // Only the bad-server-response rows pin a code; parser errors are checked by domain
            // alone.
            if (errorDomain == UrlError::domain)
                QCOMPARE(result.error().code, int(UrlError::badServerResponse));
        }
        QCOMPARE(records.crashReporter().size(), recorded);
    }

    // Each missing key is reported from its own line of TitleService.cpp, so the two reports carry
    // different Line values in their userInfo.
    void missingTitleAndMissingCategoryAreToldApart()
    {
        HostedServiceRecords records;
        TitleService::parseReply("{\"category\": \"math\"}");
        TitleService::parseReply("{\"title\": \"T\"}");
        const QList<QJsonObject> reports = records.crashReporter();
        QCOMPARE(reports.size(), 2);
        QVERIFY(reports[0].value("userInfo").toObject().value("Line")
                != reports[1].value("userInfo").toObject().value("Line"));
        QCOMPARE(reports[0].value("userInfo").toObject().value("File").toString(), "TitleService.cpp");
    }

    // Sends a three-message history through the real network service. The fake must receive
    // exactly those messages, in order and as each encodes itself, followed by a fourth user
    // message holding only the instruction.
    void asksTheFunctionWithTheWholeHistory()
    {
        FakeCloudFunction fake;
        QVERIFY(fake.start());
        // The fake answers the next request with this text as the tutor's reply, which then goes
        // through parseReply.
        fake.enqueue(FakeReply::answer("{\"title\": \"Photo of a triangle\", \"category\": \"math\"}"));
        NetworkService network(fake.configuration());
        TitleService service(network);

        const QList<GptRequest::Message> history{
            GptRequest::Message({GptRequest::Content::text("What task can i help you with?")},
                                GptRequest::Role::assistant),
            GptRequest::Message(smallPhoto()),
            GptRequest::Message({GptRequest::Content::text("The area is 6.")}, GptRequest::Role::assistant)};
        const auto outcome = generateAndWait(service, history);
        QVERIFY(outcome.has_value());
        // Reports the error's description instead of a bare failed comparison.
        if (!outcome->hasValue())
            QFAIL(qPrintable(outcome->error().description()));
        QCOMPARE(outcome->value().title, "Photo of a triangle");
        QCOMPARE(outcome->value().category, "math");

        QCOMPARE(fake.requests().size(), 1);
        const RecordedRequest &request = fake.requests().first();
        // problems holds whatever the fake found wrong with the request it received.
        QVERIFY2(request.problems.isEmpty(), qPrintable(request.problems.join('\n')));
        QCOMPARE(request.data.value("requestType").toString(), "ASK_ANYTHING");
        const QJsonArray sent = request.data.value("message").toArray();
        // Three history messages plus the appended instruction.
        QCOMPARE(sent.size(), 4);
        for (qsizetype index = 0; index < history.size(); ++index)
            QCOMPARE(sent.at(index).toObject(), history.at(index).toJson());
        const QJsonObject last = sent.at(3).toObject();
        QCOMPARE(last.value("role").toString(), "user");
        QCOMPARE(last.value("content").toArray(),
                 QJsonArray({QJsonObject{{"type", "text"}, {"text", TitleService::instruction()}}}));
    }

    void failuresOfTheCallPassThroughUnchanged()
    {
        FakeCloudFunction fake;
        QVERIFY(fake.start());
        // Replies are served in queue order: the first call gets the 503 and the second gets the
        // non-JSON text.
        fake.enqueue(FakeReply::error(503, "UNAVAILABLE", "try later"));
        fake.enqueue(FakeReply::answer("A title without JSON"));
        NetworkService network(fake.configuration());
        TitleService service(network);
        const QList<GptRequest::Message> history{
            GptRequest::Message({GptRequest::Content::text("hi")}, GptRequest::Role::user)};

        const auto unavailable = generateAndWait(service, history);
        QVERIFY(unavailable.has_value() && !unavailable->hasValue());
        // The callable function's error reaches the handler with its domain and HTTP status code,
        // not rewritten by the title service.
        QCOMPARE(unavailable->error().domain, CallableFunctions::errorDomain);
        QCOMPARE(unavailable->error().code, 503);

        const auto notJson = generateAndWait(service, history);
        QVERIFY(notJson.has_value() && !notJson->hasValue());
        // A successful call whose text is not JSON fails in the parser's domain, just as
        // parseReply alone does.
        QCOMPARE(notJson->error().domain, parserDomain);
    }
};

QTEST_MAIN(TestTitleService)

} // namespace tst_TitleService

#include "tst_TitleService.moc"
