/*
 * Runs NetworkService against a FakeCloudFunction that hands out queued or default FakeReply
 * values and records every request it receives. sendAndWait wraps sendChatRequest in awaitResult,
 * and tests first check that the optional it returns holds a result. init starts a new fake before
 * each test and cleanup destroys it, so queued replies and recorded requests never carry over. The
 * tests cover a good answer with the exact body sent, an emulator host read from the environment,
 * how bad replies map to error domains and codes, a timeout, overlapping requests, delivery on the
 * main thread, and how stop() drops pending work.
 */
#include "platform/UrlError.h"
#include "services/NetworkService/GptResponce.h"
#include "services/NetworkService/NetworkService.h"
#include "support/AwaitResult.h"
#include "support/ClosedFunctionAddress.h"
#include "support/FakeCloudFunction.h"

#include <QJsonArray>
#include <QTest>

#include <optional>

namespace tst_NetworkService {

using namespace std::chrono_literals;

GptRequest mathRequest(const QString &text)
{
    return GptRequest({GptRequest::Message({GptRequest::Content::text(text)}, GptRequest::Role::user)},
                      GptRequest::RequestType::math);
}

std::optional<Result<QString>> sendAndWait(NetworkSupporting &service, const GptRequest &request)
{
    return awaitResult<QString>([&](QObject *context, auto handler) {
        service.sendChatRequest(request, context, std::move(handler));
    });
}

class TestNetworkService : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_fake = std::make_unique<FakeCloudFunction>();
        // Every test needs a running fake, so a failed start stops the test before any request is
        // sent.
        QVERIFY(m_fake->start());
    }
    void cleanup() { m_fake.reset(); }

    void answerTextReturnsFromTheFunction()
    {
        // The queued reply answers the next request, and configuration() points the service at
        // this fake.
        m_fake->enqueue(FakeReply::answer("4"));
        NetworkService service(m_fake->configuration());

        const GptRequest request = mathRequest("What is 2+2?");
        const auto outcome = sendAndWait(service, request);
        QVERIFY(outcome.has_value());
        if (!outcome->hasValue())
            QFAIL(qPrintable(outcome->error().description()));
        QCOMPARE(outcome->value(), "4");

        QCOMPARE(m_fake->requests().size(), 1);
        const RecordedRequest &received = m_fake->requests().first();
        QVERIFY2(received.problems.isEmpty(), qPrintable(received.problems.join('\n')));
        // The body's data must equal request.toJson() exactly, with nothing added or reordered on
        // the way.
        QCOMPARE(received.data, request.toJson());
    }

    void emulatorHostFromTheEnvironment()
    {
        // A NetworkService built without a configuration takes the emulator host from this
        // variable; the path it calls is built from the shipped project id and region.
        qputenv(FunctionsConfiguration::emulatorHostVariable, m_fake->emulatorHost().toUtf8());
        NetworkService service;
        ClosedFunctionAddress::install();

        m_fake->enqueue(FakeReply::answer("from the emulator"));
        const auto outcome = sendAndWait(service, mathRequest("hi"));
        QVERIFY(outcome.has_value());
        // The shipped project and region make the emulator path.
        QCOMPARE(m_fake->requests().size(), 1);
        const FunctionsConfiguration shipped = FunctionsConfiguration::fromAppResources();
        QCOMPARE(m_fake->requests().first().path,
                 QStringLiteral("/%1/%2/chatRequest").arg(shipped.projectId, shipped.region).toUtf8());
    }

    void replies_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("errorDomain");
        QTest::addColumn<int>("errorCode");

        const QString none;
        // With two choices, only the first one's text is returned.
        QTest::newRow("two choices give the first") << FakeReply::choices({"first", "second"}) << true << "first"
                                                    << none << 0;
        // A reply wrapped under "data" instead of the usual key decodes to the same text.
        QTest::newRow("data envelope") << FakeReply::result(FakeReply::gptResponce({"via data"}), "data") << true
                                       << "via data" << none << 0;
        // Empty choices decode without error, but with no first answer the service reports
        // badServerResponse in the UrlError domain.
        QTest::newRow("empty choices") << FakeReply::choices({}) << false << none << UrlError::domain
                                       << int(UrlError::badServerResponse);
        QJsonObject noUsage = FakeReply::gptResponce({"x"});
        noUsage.remove("usage");
        QTest::newRow("missing field") << FakeReply::result(noUsage) << false << none
                                       << GptResponce::decodingErrorDomain << int(GptResponce::keyNotFound);
        QJsonObject textCreated = FakeReply::gptResponce({"x"});
        textCreated["created"] = "yesterday";
        QTest::newRow("wrongly typed field") << FakeReply::result(textCreated) << false << none
                                             << GptResponce::decodingErrorDomain << int(GptResponce::typeMismatch);
        QTest::newRow("result not an object") << FakeReply::result("just text") << false << none
                                              << GptResponce::decodingErrorDomain << int(GptResponce::typeMismatch);
        // Error bodies map to CallableFunctions::errorDomain with the HTTP status as the code. A
        // non-JSON body lands in the same domain even with status 200.
        QTest::newRow("500 with error body") << FakeReply::error(500, "INTERNAL", "INTERNAL") << false << none
                                             << CallableFunctions::errorDomain << 500;
        QTest::newRow("404 with error body") << FakeReply::error(404, "NOT_FOUND", "no such function") << false
                                             << none << CallableFunctions::errorDomain << 404;
        QTest::newRow("non-JSON body") << FakeReply::raw(200, "<html>oops</html>") << false << none
                                       << CallableFunctions::errorDomain << 200;
        QTest::newRow("dropped connection") << FakeReply::dropped() << false << none << UrlError::domain
                                            << int(UrlError::networkConnectionLost);
    }

    void replies()
    {
        QFETCH(FakeReply, reply);
        QFETCH(bool, succeeds);
        QFETCH(QString, text);
        QFETCH(QString, errorDomain);
        QFETCH(int, errorCode);

        m_fake->setDefaultReply(reply);
        NetworkService service(m_fake->configuration());
        const auto outcome = sendAndWait(service, mathRequest("hi"));
        QVERIFY(outcome.has_value());
        QCOMPARE(outcome->hasValue(), succeeds);
        if (succeeds) {
            QCOMPARE(outcome->value(), text);
            return;
        }
        QCOMPARE(outcome->error().domain, errorDomain);
        QCOMPARE(outcome->error().code, errorCode);
        // None of these failures may be read as the device being offline.
        QVERIFY(!UrlError::isNotConnectedToInternet(outcome->error()));
    }

    void slowFunctionTimesOut()
    {
        // The reply waits 3 s while the service allows 150 ms, so the request ends with timedOut.
        m_fake->enqueue(FakeReply::answer("too late").after(3s));
        NetworkService service(m_fake->configuration(), 150ms);
        const auto outcome = sendAndWait(service, mathRequest("hi"));
        QVERIFY(outcome.has_value());
        QCOMPARE(outcome->error().code, int(UrlError::timedOut));
    }

    void answerAndTitleAtOnce()
    {
        // The first reply is held for 300 ms and the second is sent at once. Waiting until the
        // first request arrives makes it take the delayed reply, so the results come back as
        // "title" then "answer", which shows the two requests run side by side.
        m_fake->enqueue(FakeReply::answer("answer").after(300ms));
        m_fake->enqueue(FakeReply::answer("title"));
        NetworkService service(m_fake->configuration());

        QObject context;
        QStringList texts;
        service.sendChatRequest(mathRequest("a"), &context, [&](const Result<QString> &r) { texts << r.value(); });
        QVERIFY(m_fake->waitForRequests(1));
        service.sendChatRequest(mathRequest("b"), &context, [&](const Result<QString> &r) { texts << r.value(); });
        QTRY_COMPARE_WITH_TIMEOUT(texts.size(), 2, 10000);
        QCOMPARE(texts, QStringList({"title", "answer"}));
    }

    void firstUseFromAnotherThreadStillRunsOnTheMainThread()
    {
        NetworkService service(m_fake->configuration());
        QObject context;
        QThread *deliveredOn = nullptr;
        // The first request is sent from a worker thread, yet its handler must still run on the
        // test's own thread.
        QThread *worker = QThread::create([&] {
            service.sendChatRequest(mathRequest("a"), &context,
                                    [&](Result<QString>) { deliveredOn = QThread::currentThread(); });
        });
        worker->start();
        QVERIFY(worker->wait(5000));
        delete worker;
        QTRY_VERIFY_WITH_TIMEOUT(deliveredOn != nullptr, 10000);
        QCOMPARE(deliveredOn, QThread::currentThread());
    }

    // When the app ends, a request under way and any later one are dropped:
    // their handlers never run, and what the handlers hold is let go at once.
    void stoppingDropsRequestsWithTheirHandlers()
    {
        m_fake->setDefaultReply(FakeReply::answer("late").after(300ms));
        NetworkService service(m_fake->configuration());
        QObject context;
        int handled = 0;
        // Each handler keeps a copy of a shared_ptr. When its weak_ptr expires, that handler has
        // been destroyed.
        const auto holder = [&handled](const std::shared_ptr<int> &held) {
            return [&handled, held](Result<QString>) { ++handled; };
        };
        auto underWay = std::make_shared<int>();
        const std::weak_ptr<int> underWayHeld = underWay;
        // std::exchange moves the only owner into the handler and leaves the local pointer null,
        // so the handler's copy alone keeps the int alive.
        service.sendChatRequest(mathRequest("a"), &context, holder(std::exchange(underWay, nullptr)));
        QVERIFY(m_fake->waitForRequests(1));

        service.stop();
        // stop() releases the handler of the request under way at once, without waiting for its
        // reply.
        QVERIFY(underWayHeld.expired());
        auto later = std::make_shared<int>();
        const std::weak_ptr<int> laterHeld = later;
        service.sendChatRequest(mathRequest("b"), &context, holder(std::exchange(later, nullptr)));
        // After stop(), a new request's handler is released during the call itself.
        QVERIFY(laterHeld.expired());

        // Waiting past the 300 ms delay shows that no handler ran and that the later request never
        // reached the fake.
        QTest::qWait(600);
        QCOMPARE(handled, 0);
        QCOMPARE(m_fake->requests().size(), 1);
    }

private:
    std::unique_ptr<FakeCloudFunction> m_fake;
};

QTEST_MAIN(TestNetworkService)

} // namespace tst_NetworkService

#include "tst_NetworkService.moc"
