/*
 * Checks that GptResponce::decode maps the snake_case keys of a completion reply onto camelCase
 * fields, and checks convertFromSnakeCase by itself. A failed decode returns an error in
 * decodingErrorDomain whose code is keyNotFound or typeMismatch. Its userInfo "CodingPath" names
 * the bad field with camelCase names, dots and [index] for array elements. The failure rows each
 * start from one complete FakeReply and change a single key, so each row tests exactly one fault.
 */
#include "services/NetworkService/GptResponce.h"
#include "services/NetworkService/SnakeCaseKeys.h"
#include "support/FakeReply.h"

#include <QJsonArray>
#include <QTest>

namespace tst_GptResponce {

class TestGptResponce : public QObject
{
    Q_OBJECT
private slots:
    void decodesSnakeCaseReply()
    {
        // A false Result holds an error, and its description becomes the failure message.
        const Result<GptResponce> result = GptResponce::decode(FakeReply::gptResponce({"first", "second"}));
        if (!result)
            QFAIL(qPrintable(result.error().description()));
        const GptResponce &responce = result.value();
        // The expected values are the defaults FakeReply::gptResponce fills in; 46 total tokens
        // equals the 12 prompt tokens plus 34 completion tokens.
        QCOMPARE(responce.id, "cmpl-1");
        QCOMPARE(responce.object, "text_completion");
        QCOMPARE(responce.created, 1700000000);
        QCOMPARE(responce.model, "tutor-model");
        QCOMPARE(responce.choices.size(), 2);
        QCOMPARE(responce.choices[0].text, "first");
        QCOMPARE(responce.choices[1].index, 1);
        QCOMPARE(responce.choices[0].finishReason, "stop");
        QCOMPARE(responce.usage.promptTokens, 12);
        QCOMPARE(responce.usage.completionTokens, 34);
        QCOMPARE(responce.usage.totalTokens, 46);
    }

    void emptyChoicesDecode()
    {
        // An empty choices array still decodes. NetworkService is what turns it into an error, as
        // its "empty choices" row shows.
        const Result<GptResponce> result = GptResponce::decode(FakeReply::gptResponce({}));
        QVERIFY(result);
        QVERIFY(result.value().choices.isEmpty());
    }

    void largeCreatedTimesKeepEveryDigit()
    {
        QJsonObject reply = FakeReply::gptResponce({"a"});
        // This value is past the 32-bit range, so created must be kept as a 64-bit integer or it
        // loses digits.
        reply["created"] = qint64(4'102'444'800'123);
        QCOMPARE(GptResponce::decode(reply).value().created, qint64(4'102'444'800'123));
    }

    void missingOrMistypedFieldsFail_data()
    {
        QTest::addColumn<QJsonValue>("reply");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("path");

        const QJsonObject complete = FakeReply::gptResponce({"answer"});
        // Each helper copies the complete reply and changes one key, so every row differs from a
        // valid reply in one place only.
        auto without = [&](const QString &key) {
            QJsonObject reply = complete;
            reply.remove(key);
            return QJsonValue(reply);
        };
        auto with = [&](const QString &key, const QJsonValue &value) {
            QJsonObject reply = complete;
            reply[key] = value;
            return QJsonValue(reply);
        };
        // An Undefined value removes the key. The edited choice replaces the whole array, so
        // errors report the path choices[0].
        auto withChoice = [&](const QString &key, const QJsonValue &value) {
            QJsonObject choice = complete.value("choices").toArray().at(0).toObject();
            if (value.isUndefined())
                choice.remove(key);
            else
                choice[key] = value;
            return with("choices", QJsonArray{choice});
        };
        auto withUsage = [&](const QString &key, const QJsonValue &value) {
            QJsonObject usage = complete.value("usage").toObject();
            if (value.isUndefined())
                usage.remove(key);
            else
                usage[key] = value;
            return with("usage", usage);
        };

        const int missing = GptResponce::keyNotFound;
        const int mistyped = GptResponce::typeMismatch;
        QTest::newRow("no id") << without("id") << missing << "id";
        QTest::newRow("no object") << without("object") << missing << "object";
        QTest::newRow("no created") << without("created") << missing << "created";
        QTest::newRow("no model") << without("model") << missing << "model";
        QTest::newRow("no choices") << without("choices") << missing << "choices";
        QTest::newRow("no usage") << without("usage") << missing << "usage";
        // A null model counts as missing, not as a type mismatch.
        QTest::newRow("null model") << with("model", QJsonValue::Null) << missing << "model";
        QTest::newRow("id a number") << with("id", 5) << mistyped << "id";
        QTest::newRow("created a string") << with("created", "1700000000") << mistyped << "created";
        // 1.5 is a JSON number but not a whole number, so it is rejected as mistyped.
        QTest::newRow("created a fraction") << with("created", 1.5) << mistyped << "created";
        QTest::newRow("choices an object") << with("choices", QJsonObject()) << mistyped << "choices";
        QTest::newRow("choice a string") << with("choices", QJsonArray{"answer"}) << mistyped << "choices[0]";
        QTest::newRow("choice without text") << withChoice("text", QJsonValue::Undefined) << missing
                                             << "choices[0].text";
        QTest::newRow("choice text a number") << withChoice("text", 3) << mistyped << "choices[0].text";
        // The path uses the camelCase field name finishReason even though the reply key is
        // finish_reason.
        QTest::newRow("choice without finish reason") << withChoice("finish_reason", QJsonValue::Undefined)
                                                      << missing << "choices[0].finishReason";
        QTest::newRow("index a string") << withChoice("index", "0") << mistyped << "choices[0].index";
        QTest::newRow("usage without total") << withUsage("total_tokens", QJsonValue::Undefined) << missing
                                             << "usage.totalTokens";
        QTest::newRow("usage a list") << with("usage", QJsonArray()) << mistyped << "usage";
        // When the top-level value is not an object, or is null, the result is a type mismatch
        // with an empty path.
        QTest::newRow("not an object") << QJsonValue("answer") << mistyped << "";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << mistyped << "";
    }

    void missingOrMistypedFieldsFail()
    {
        QFETCH(QJsonValue, reply);
        QFETCH(int, code);
        QFETCH(QString, path);

        const Result<GptResponce> result = GptResponce::decode(reply);
        QVERIFY(!result);
        QCOMPARE(result.error().domain, GptResponce::decodingErrorDomain);
        QCOMPARE(result.error().code, code);
        QCOMPARE(result.error().userInfo.value("CodingPath").toString(), path);
    }

    void snakeCaseKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("converted");
        // Each word after the first gets a capital letter, and upper-case words are lowered first.
        // Underscores at the start and end are kept. Doubled underscores collapse. A key made only
        // of underscores, or one word wrapped in them, comes back unchanged.
        QTest::newRow("two words") << "finish_reason" << "finishReason";
        QTest::newRow("three words") << "prompt_tokens_used" << "promptTokensUsed";
        QTest::newRow("no underscore") << "id" << "id";
        QTest::newRow("no underscore, camel case kept") << "finishReason" << "finishReason";
        QTest::newRow("upper case words") << "TOTAL_TOKENS" << "totalTokens";
        QTest::newRow("leading and trailing underscores") << "_prompt_tokens_" << "_promptTokens_";
        QTest::newRow("doubled underscore") << "prompt__tokens" << "promptTokens";
        QTest::newRow("only underscores") << "__" << "__";
        QTest::newRow("one word with underscores around") << "_id_" << "_id_";
        QTest::newRow("empty") << "" << "";
    }

    void snakeCaseKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, converted);
        QCOMPARE(convertFromSnakeCase(key), converted);
    }
};

QTEST_MAIN(TestGptResponce)

} // namespace tst_GptResponce

#include "tst_GptResponce.moc"
