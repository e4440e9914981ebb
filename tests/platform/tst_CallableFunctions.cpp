/*
 * Tests CallableFunctions and CallableReply against a local FakeCloudFunction server.
 * decodesReplies exercises the pure decoding of an HTTP status and body into a Result. The other
 * tests make real calls through `callAndWait`, with replies queued or set as default on the fake,
 * and check the returned value or the error's domain and code. They also cover these cases: a
 * dropped connection is not resent, a slow reply times out, and refused, unresolved and malformed
 * addresses are reported differently. Two calls run concurrently, a deleted context suppresses the
 * handler, and the handler and a lazily built argument each run on a specific thread.
 */
#include "platform/CallableFunctions.h"
#include "platform/CallableReply.h"
#include "platform/UrlError.h"
#include "support/AwaitResult.h"
#include "support/FakeCloudFunction.h"

#include <QJsonArray>
#include <QTcpServer>
#include <QTest>

#include <atomic>
#include <memory>
#include <optional>

namespace tst_CallableFunctions {

using namespace std::chrono_literals;

// The smallest request the fake function accepts.
QJsonObject typedRequest(const QString &text)
{
    const QJsonObject content{{"type", "text"}, {"text", text}};
    const QJsonObject message{{"content", QJsonArray{content}}, {"role", "user"}};
    return QJsonObject{{"message", QJsonArray{message}}, {"langageCode", "en"}, {"requestType", "TUTOR"}};
}

// Calls the function and waits for its one completion.
std::optional<Result<QJsonValue>> callAndWait(CallableFunctions &functions, const QJsonValue &argument,
                                              int timeoutMs = 10000)
{
    // awaitResult supplies the context object and the completion handler; the callers check
    // has_value before reading the Result.
    return awaitResult<QJsonValue>(
        [&](QObject *context, auto handler) {
            functions.call(FakeCloudFunction::functionName, argument, context, std::move(handler));
        },
        timeoutMs);
}

class TestCallableFunctions : public QObject
{
    Q_OBJECT
private slots:
    void decodesReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("errorStatus");

        // On a 200, the value is read from either "result" or "data", and a null result still
        // counts as success.
        QTest::newRow("result") << 200 << QByteArray(R"({"result": {"a": 1}})") << true
                                << QJsonValue(QJsonObject{{"a", 1}}) << QString();
        QTest::newRow("data") << 200 << QByteArray(R"({"data": "text"})") << true
                              << QJsonValue("text") << QString();
        QTest::newRow("null result") << 200 << QByteArray(R"({"result": null})") << true
                                     << QJsonValue(QJsonValue::Null) << QString();
        // An "error" object fails the call whatever the status, even 200, and its "status" string
        // must appear under userInfo "Status". In every other failing row, Status is expected to
        // be empty.
        QTest::newRow("error body on 500") << 500 << QByteArray(R"({"error": {"status": "INTERNAL", "message": "boom"}})")
                                           << false << QJsonValue() << "INTERNAL";
        QTest::newRow("error body on 400") << 400 << QByteArray(R"({"error": {"status": "INVALID_ARGUMENT", "message": "bad", "details": [1]}})")
                                           << false << QJsonValue() << "INVALID_ARGUMENT";
        QTest::newRow("error body on 200") << 200 << QByteArray(R"({"error": {"status": "INTERNAL", "message": "x"}})")
                                           << false << QJsonValue() << "INTERNAL";
        // Without an error object, a non-2xx status fails even when a result is present. A 200
        // fails unless the body is a JSON object holding a result or data.
        QTest::newRow("plain 503") << 503 << QByteArray("Service Unavailable") << false << QJsonValue() << QString();
        QTest::newRow("404 with result") << 404 << QByteArray(R"({"result": 1})") << false << QJsonValue() << QString();
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false << QJsonValue() << QString();
        QTest::newRow("JSON array") << 200 << QByteArray("[1]") << false << QJsonValue() << QString();
        QTest::newRow("no result") << 200 << QByteArray(R"({"other": 1})") << false << QJsonValue() << QString();
        QTest::newRow("empty") << 200 << QByteArray() << false << QJsonValue() << QString();
    }

    void decodesReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, succeeds);
        QFETCH(QJsonValue, value);
        QFETCH(QString, errorStatus);

        const Result<QJsonValue> result = CallableReply::decode(status, body);
        QCOMPARE(result.hasValue(), succeeds);
        if (succeeds) {
            QCOMPARE(result.value(), value);
            return;
        }
        // Every decode failure carries the callable error domain and the HTTP status as its code,
        // so the "not JSON" row yields code 200.
        QCOMPARE(result.error().domain, CallableFunctions::errorDomain);
        QCOMPARE(result.error().code, status);
        QCOMPARE(result.error().userInfo.value("Status").toString(), errorStatus);
        QVERIFY(!result.error().description().isEmpty());
        // None of these server-side failures may be mistaken for being offline.
        QVERIFY(!UrlError::isNotConnectedToInternet(result.error()));
    }

    void errorReplyKeepsMessageAndDetails()
    {
        const Result<QJsonValue> result = CallableReply::decode(
            400, R"({"error": {"status": "INVALID_ARGUMENT", "message": "bad", "details": {"field": "message"}}})");
        QVERIFY(!result);
        QCOMPARE(result.error().description(), "bad");
        // The error's message becomes its description, and "details" is kept as a map under
        // userInfo "Details".
        QCOMPARE(result.error().userInfo.value("Details").toMap().value("field").toString(), "message");
    }

    void postsTheEnvelopeAndReturnsTheResult()
    {
        FakeCloudFunction fake;
        QVERIFY(fake.start());
        fake.enqueue(FakeReply::result(QJsonObject{{"ok", true}}));
        CallableFunctions functions(fake.configuration());

        const auto outcome = callAndWait(functions, typedRequest("2+2?"));
        QVERIFY(outcome.has_value());
        if (!outcome->hasValue())
            QFAIL(qPrintable(outcome->error().description()));
        QCOMPARE(outcome->value(), QJsonValue(QJsonObject{{"ok", true}}));

        QCOMPARE(fake.requests().size(), 1);
        const RecordedRequest &request = fake.requests().first();
        // `problems` lists what the fake found wrong with the request, and it is joined into the
        // failure message.
        QVERIFY2(request.problems.isEmpty(), qPrintable(request.problems.join('\n')));
        // The argument must arrive at the server unchanged.
        QCOMPARE(request.data, typedRequest("2+2?"));
    }

    void reportsEachFailureOverTheWire_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<int>("code");

        // Failures that get an HTTP answer, an error body or a non-JSON one, report the callable
        // domain with the status code. A dropped connection reports networkConnectionLost in the
        // UrlError domain.
        QTest::newRow("error body") << FakeReply::error(500, "INTERNAL", "broken") << CallableFunctions::errorDomain << 500;
        QTest::newRow("4xx error body") << FakeReply::error(429, "RESOURCE_EXHAUSTED", "slow down") << CallableFunctions::errorDomain << 429;
        QTest::newRow("not JSON") << FakeReply::raw(200, "not json") << CallableFunctions::errorDomain << 200;
        QTest::newRow("dropped") << FakeReply::dropped() << UrlError::domain << int(UrlError::networkConnectionLost);
    }

    void reportsEachFailureOverTheWire()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, domain);
        QFETCH(int, code);

        FakeCloudFunction fake;
        QVERIFY(fake.start());
        fake.setDefaultReply(reply);
        CallableFunctions functions(fake.configuration());

        const auto outcome = callAndWait(functions, typedRequest("hello"));
        QVERIFY(outcome.has_value());
        QVERIFY(!outcome->hasValue());
        QCOMPARE(outcome->error().domain, domain);
        QCOMPARE(outcome->error().code, code);
        QVERIFY(!UrlError::isNotConnectedToInternet(outcome->error()));
    }

    void aConnectionDroppedBeforeAnyAnswerIsNotSentAgain()
    {
        // The function may have run, and been billed, before the connection went.
        FakeCloudFunction fake;
        QVERIFY(fake.start());
        fake.enqueue(FakeReply::dropped());
        // This reply is only there for a resend. The request count staying at 1 after the 300 ms
        // wait shows that none was made.
        fake.enqueue(FakeReply::result("a second answer"));
        CallableFunctions functions(fake.configuration());

        const auto outcome = callAndWait(functions, typedRequest("hello"));
        QVERIFY(outcome.has_value());
        QVERIFY(!outcome->hasValue());
        QCOMPARE(outcome->error().domain, UrlError::domain);
        QCOMPARE(outcome->error().code, int(UrlError::networkConnectionLost));
        QTest::qWait(300);
        QCOMPARE(fake.requests().size(), 1);

        // The next call goes as usual.
        const auto next = callAndWait(functions, typedRequest("again"));
        QVERIFY(next.has_value() && next->hasValue());
        QCOMPARE(next->value().toString(), "a second answer");
        QCOMPARE(fake.requests().size(), 2);
    }

    void timesOutOnASilentFunction()
    {
        FakeCloudFunction fake;
        QVERIFY(fake.start());
        // The reply comes 5 s later, well past the 200 ms timeout given to the constructor. The
        // elapsed check shows the call waited the full timeout rather than failing early.
        fake.enqueue(FakeReply::answer("late").after(5s));
        CallableFunctions functions(fake.configuration(), 200ms);

        QElapsedTimer clock;
        clock.start();
        const auto outcome = callAndWait(functions, typedRequest("hello"));
        QVERIFY(outcome.has_value());
        QVERIFY(!outcome->hasValue());
        QCOMPARE(outcome->error().domain, UrlError::domain);
        QCOMPARE(outcome->error().code, int(UrlError::timedOut));
        QVERIFY(clock.elapsed() >= 200);
    }

    void refusedConnectionIsNotOffline()
    {
        // A port that was free a moment ago and has no listener now.
        QTcpServer probe;
        // Port 0 lets the system pick a free port. Closing the server leaves that port with no
        // listener, so the call's connection is refused.
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();

        CallableFunctions functions({FakeCloudFunction::projectId, FakeCloudFunction::region,
                                     QStringLiteral("127.0.0.1:%1").arg(port)});
        const auto outcome = callAndWait(functions, typedRequest("hello"));
        QVERIFY(outcome.has_value());
        // A refused connection is cannotConnectToHost, and it does not count as offline.
        QCOMPARE(outcome->error().code, int(UrlError::cannotConnectToHost));
        QVERIFY(!UrlError::isNotConnectedToInternet(outcome->error()));
    }

    void failedHostLookupIsOffline()
    {
        // ".invalid" never resolves.
        CallableFunctions functions({FakeCloudFunction::projectId, FakeCloudFunction::region,
                                     QStringLiteral("functions.invalid:5001")});
        // A failed host lookup must count as offline. The 60 s timeout leaves room for a slow
        // resolver.
        const auto outcome = callAndWait(functions, typedRequest("hello"), 60000);
        QVERIFY(outcome.has_value());
        QVERIFY(UrlError::isNotConnectedToInternet(outcome->error()));
        QCOMPARE(outcome->error().code, -1009);
    }

    void unusableAddressFailsLaterWithoutSending()
    {
        CallableFunctions functions({FakeCloudFunction::projectId, FakeCloudFunction::region,
                                     QStringLiteral("no port here")});
        std::optional<Result<QJsonValue>> outcome;
        QObject context;
        functions.call(FakeCloudFunction::functionName, typedRequest("hello"), &context,
                       [&](Result<QJsonValue> result) { outcome = std::move(result); });
        // Never inside the call itself, so callers can finish setting up first.
        QVERIFY(!outcome.has_value());
        // QTRY_VERIFY spins the event loop, where the deferred badURL completion arrives.
        QTRY_VERIFY(outcome.has_value());
        QCOMPARE(outcome->error().code, int(UrlError::badURL));
    }

    void twoCallsAtOnceBothComplete()
    {
        FakeCloudFunction fake;
        QVERIFY(fake.start());
        // The first reply is held for 300 ms while the second is immediate. Waiting for the first
        // request before sending the second keeps the two queued replies matched to "a" and "b" in
        // that order.
        fake.enqueue(FakeReply::result("first").after(300ms));
        fake.enqueue(FakeReply::result("second"));
        CallableFunctions functions(fake.configuration());

        QObject context;
        QStringList results;
        functions.call(FakeCloudFunction::functionName, typedRequest("a"), &context,
                       [&](Result<QJsonValue> result) { results << result.value().toString(); });
        QVERIFY(fake.waitForRequests(1));
        functions.call(FakeCloudFunction::functionName, typedRequest("b"), &context,
                       [&](Result<QJsonValue> result) { results << result.value().toString(); });
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 10000);
        // The second call was not held up behind the slow first one.
        QCOMPARE(results, QStringList({"second", "first"}));
    }

    void noCompletionOnceTheContextIsGone()
    {
        FakeCloudFunction fake;
        QVERIFY(fake.start());
        fake.enqueue(FakeReply::result("late").after(200ms));
        CallableFunctions functions(fake.configuration());

        bool called = false;
        // The context is on the heap so it can be deleted while the call is still in flight.
        auto *context = new QObject;
        functions.call(FakeCloudFunction::functionName, typedRequest("a"), context,
                       [&](Result<QJsonValue>) { called = true; });
        QVERIFY(fake.waitForRequests(1));
        delete context;
        // 600 ms is well past the 200 ms delay, so a completion that was going to come would have
        // come by now.
        QTest::qWait(600);
        QVERIFY(!called);
    }

    void completesOnTheContextThreadWhenCalledFromAnother()
    {
        FakeCloudFunction fake;
        QVERIFY(fake.start());
        CallableFunctions functions(fake.configuration());

        QObject context;
        QThread *completedOn = nullptr;
        // The call is made from a short-lived thread that has finished before any reply arrives.
        // The handler must still run on the test thread, where the context lives.
        QThread *caller = QThread::create([&] {
            functions.call(FakeCloudFunction::functionName, typedRequest("a"), &context,
                           [&](Result<QJsonValue>) { completedOn = QThread::currentThread(); });
        });
        caller->start();
        QVERIFY(caller->wait(5000));
        delete caller;
        QTRY_VERIFY_WITH_TIMEOUT(completedOn != nullptr, 10000);
        QCOMPARE(completedOn, QThread::currentThread());
    }

    // A client on a thread of its own makes a long request there, not on the caller's.
    void makesTheArgumentOnTheClientsThread()
    {
        FakeCloudFunction fake;
        QVERIFY(fake.start());
        fake.enqueue(FakeReply::result(QJsonObject{{"ok", true}}));
        QThread clientThread;
        clientThread.start();
        // The client lives on clientThread. The guard deletes it there, with a blocking queued
        // call, before stopping the thread, so it is never destroyed from the test thread.
        auto functions = std::make_unique<CallableFunctions>(fake.configuration());
        functions->moveToThread(&clientThread);
        const auto stop = qScopeGuard([&] {
            QMetaObject::invokeMethod(functions.get(), [&] { functions.reset(); }, Qt::BlockingQueuedConnection);
            clientThread.quit();
            clientThread.wait();
        });

        QObject context;
        // Atomic because the argument's builder writes it on the client thread while this thread
        // reads it.
        std::atomic<QThread *> madeOn = nullptr;
        std::optional<Result<QJsonValue>> outcome;
        // The Argument wraps a builder instead of a ready request. `madeOn` records which thread
        // actually builds it.
        functions->call(FakeCloudFunction::functionName, CallableFunctions::Argument([&madeOn] {
                            madeOn = QThread::currentThread();
                            return typedRequest("2+2?");
                        }),
                        &context, [&](Result<QJsonValue> result) { outcome = std::move(result); });
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 10000);
        QVERIFY(outcome->hasValue());
        QCOMPARE(madeOn.load(), &clientThread);
        QCOMPARE(fake.requests().size(), 1);
        QCOMPARE(fake.requests().first().data, typedRequest("2+2?"));
    }
};

QTEST_MAIN(TestCallableFunctions)

} // namespace tst_CallableFunctions

#include "tst_CallableFunctions.moc"
