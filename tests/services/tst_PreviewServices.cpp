#include "services/Camera/CameraServiceMock.h"
#include "services/NetworkService/NetworkServiceMock.h"
#include "services/TitleServiceMock.h"

#include <QSignalSpy>
#include <QVideoSink>
#include <QTest>

#include <optional>

namespace tst_PreviewServices {

// The stand-ins of the tutor and the camera for screens drawn without them.
class TestPreviewServices : public QObject
{
    Q_OBJECT

    static GptRequest question()
    {
        // One user text message, asked as askAnything; the chat request uses it whole and the
        // title request uses its message list.
        return GptRequest({GptRequest::Message({GptRequest::Content::text(QStringLiteral("2+2?"))},
                                               GptRequest::Role::user)},
                          GptRequest::RequestType::askAnything);
    }

private slots:
    void theTutorAnswersWithFixedTexts()
    {
        QObject context;
        NetworkServiceMock network;
        std::optional<Result<QString>> reply;
        // The handler only stores the result, so reply stays empty until the mock delivers.
        network.sendChatRequest(question(), &context, [&](Result<QString> result) { reply = result; });
        // On the caller's next turn, as a real reply would come.
        QVERIFY(!reply);
        // QTRY_VERIFY serves events until the deferred reply lands or its default timeout passes.
        QTRY_VERIFY(reply);
        QVERIFY(reply->hasValue());
        QCOMPARE(reply->value(), QStringLiteral("Mock Responce"));

        TitleServiceMock titles;
        std::optional<Result<GeneratedTitle>> title;
        titles.generateTitle(question().message, &context, [&](Result<GeneratedTitle> result) { title = result; });
        QTRY_VERIFY(title);
        QVERIFY(title->hasValue());
        QCOMPARE(title->value().title, QStringLiteral("Title Mock"));
        QCOMPARE(title->value().category, QStringLiteral("Category Mock"));
    }

    void aReplyWhoseContextIsGoneNeverComes()
    {
        NetworkServiceMock network;
        TitleServiceMock titles;
        bool called = false;
        // The context is on the heap so it can be deleted before either mock's deferred answer
        // runs. Both handlers set one flag, so a call from either fails the test.
        auto *context = new QObject;
        network.sendChatRequest(question(), context, [&](Result<QString>) { called = true; });
        titles.generateTitle(question().message, context, [&](Result<GeneratedTitle>) { called = true; });
        delete context;
        // Serves events for 50 ms, giving any deferred delivery the turns it would need to arrive.
        QTest::qWait(50);
        QVERIFY(!called);
    }

    void theCameraHasFailedAndSendsNothing()
    {
        CameraServiceMock camera;
        // The spies attach before start(), so anything emitted during the calls below is counted.
        QSignalSpy frames(camera.frameOutput(), &QVideoSink::videoFrameChanged);
        QSignalSpy photos(&camera, &CameraServiceSupporting::photoOutputUpdated);
        QSignalSpy statuses(&camera, &CameraServiceSupporting::statusChanged);
        bool toggled = false;

        camera.start();
        camera.capturePhoto();
        camera.toggleUltraWideCamera([&] { toggled = true; });
        // The wait lets any queued emission or callback arrive before the checks.
        QTest::qWait(50);
        camera.stop();

        QCOMPARE(camera.status(), CameraStatus::failed);
        QVERIFY(frames.isEmpty());
        QVERIFY(photos.isEmpty());
        QVERIFY(statuses.isEmpty());
        QVERIFY(!toggled);
        QVERIFY(!camera.hasUltraWideCamera());
        QVERIFY(!camera.isUltraWideCamera());
        QVERIFY(!camera.hasFlash());
        // The flash setting is kept, though there is no flash.
        QVERIFY(!camera.isFlashActive());
        camera.setFlashActive(true);
        QVERIFY(camera.isFlashActive());
    }
};

QTEST_MAIN(TestPreviewServices)

} // namespace tst_PreviewServices

#include "tst_PreviewServices.moc"
