/*
 * Tests CameraService against a ScriptedCameraBackend whose Script sets the authorization, the
 * devices on offer, which setup steps fail, and the photos and frames it hands back. The backend
 * journals its steps, threads, zoom factors and flashes, and the tests compare that journal. Setup
 * begins when the service is built and runs on its session queue, so the tests poll the status
 * with QTRY until it settles. HostedServiceRecords catches the crash-reporter records, which
 * messages reduces to their texts. The _data slots list scripts together with the status, error
 * and records each must give.
 */
#include "services/Camera/CameraService.h"
#include "support/HostedServiceRecords.h"
#include "support/ScriptedCameraBackend.h"

#include <QSignalSpy>
#include <QThread>
#include <QVideoFrame>
#include <QVideoSink>
#include <QTest>

#include <memory>

// Lets QFETCH and QSignalSpy carry these types inside QVariant, as test-table columns and signal
// arguments.
Q_DECLARE_METATYPE(ScriptedCameraBackend::Script)
Q_DECLARE_METATYPE(CameraStatus)
Q_DECLARE_METATYPE(std::optional<CameraError>)
Q_DECLARE_METATYPE(CapturedPhoto)
Q_DECLARE_METATYPE(CameraDevice)

namespace tst_CameraService {

using Script = ScriptedCameraBackend::Script;
using Kind = CameraError::Kind;

// The id and the name are both the given text. The device is wide and has no flash unless told
// otherwise.
CameraDevice device(const char *id, CameraDevice::Kind kind = CameraDevice::Kind::wide, bool hasFlash = false)
{
    CameraDevice made{id, QString::fromLatin1(id)};
    made.kind = kind;
    made.hasFlash = hasFlash;
    return made;
}

// Reduces each record to one text: its userInfo Message when present, otherwise its
// NSLocalizedDescription. Records of both shapes then compare as one plain list.
QStringList messages(const QList<QJsonObject> &records)
{
    QStringList found;
    for (const QJsonObject &record : records) {
        const QJsonObject info = record.value("userInfo").toObject();
        found << (info.contains("Message") ? info.value("Message").toString()
                                           : info.value("NSLocalizedDescription").toString());
    }
    return found;
}

class TestCameraService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // statusChanged carries a CameraStatus, which needs run-time registration for QSignalSpy
        // to record it.
        qRegisterMetaType<CameraStatus>();
    }

    void statusAndErrorsAtSetUp_data()
    {
        QTest::addColumn<Script>("script");
        QTest::addColumn<CameraStatus>("status");
        QTest::addColumn<std::optional<CameraError>>("error");
        QTest::addColumn<QStringList>("records");

        // The default Script gives a configured camera with no error and no record. Each later row
        // changes one thing.
        QTest::newRow("configured") << Script() << CameraStatus::configured << std::optional<CameraError>()
                                    << QStringList();
        Script noCamera;
        noCamera.rearCameraAvailable = false;
        // Without a rear camera, setup fails, yet no error is set and nothing is recorded.
        QTest::newRow("no rear camera") << noCamera << CameraStatus::failed << std::optional<CameraError>()
                                        << QStringList();
        Script restricted;
        restricted.authorization = CameraAuthorization::restricted;
        QTest::newRow("restricted") << restricted << CameraStatus::unauthorized
                                    << std::optional<CameraError>(CameraError{Kind::restrictedAuthorization, {}})
                                    << QStringList();
        Script denied;
        denied.authorization = CameraAuthorization::denied;
        QTest::newRow("denied") << denied << CameraStatus::unauthorized
                                << std::optional<CameraError>(CameraError{Kind::deniedAuthorization, {}})
                                << QStringList();
        Script unknown;
        unknown.authorization = CameraAuthorization::unknown;
        QTest::newRow("unknown") << unknown << CameraStatus::unauthorized
                                 << std::optional<CameraError>(CameraError{Kind::unknownAuthorization, {}})
                                 << QStringList();
        // With authorization not yet determined and the prompt answered no, the outcome matches a
        // denied camera.
        Script refused;
        refused.authorization = CameraAuthorization::notDetermined;
        refused.accessAnswer = false;
        QTest::newRow("refused at the prompt") << refused << CameraStatus::unauthorized
                                               << std::optional<CameraError>(CameraError{Kind::deniedAuthorization, {}})
                                               << QStringList();
        // With no devices at all there are two records: one for finding none, then one for the
        // unavailable camera.
        Script noDevice;
        noDevice.devices.clear();
        noDevice.defaultDevice.reset();
        QTest::newRow("no device") << noDevice << CameraStatus::failed
                                   << std::optional<CameraError>(CameraError{Kind::cameraUnavailable, {}})
                                   << QStringList({"Scan Mode - No capture devices found.", "Camera unavailable"});
        // A device that is only suspended is still used as the default. The finding is recorded,
        // yet setup completes.
        Script asleep;
        asleep.devices.first().suspended = true;
        QTest::newRow("only a suspended device: the default one") << asleep << CameraStatus::configured
                                                                  << std::optional<CameraError>()
                                                                  << QStringList({"Scan Mode - No capture devices found."});
        Script inputError;
        inputError.createInputError = QStringLiteral("Device busy");
        QTest::newRow("input cannot be made") << inputError << CameraStatus::failed
                                              << std::optional<CameraError>(CameraError{Kind::createCaptureInput, "Device busy"})
                                              << QStringList({"Device busy"});
        Script inputRefused;
        inputRefused.canAddInput = false;
        QTest::newRow("input refused") << inputRefused << CameraStatus::failed
                                       << std::optional<CameraError>(CameraError{Kind::cannotAddInput, {}})
                                       << QStringList({"Cannot add capture input to session"});
        // A refused photo output is passed over and setup completes, whereas a refused video
        // output fails setup.
        Script noPhotoOutput;
        noPhotoOutput.canAddPhotoOutput = false;
        QTest::newRow("photo output refused: goes on") << noPhotoOutput << CameraStatus::configured
                                                       << std::optional<CameraError>() << QStringList();
        Script noVideoOutput;
        noVideoOutput.canAddVideoOutput = false;
        QTest::newRow("video output refused") << noVideoOutput << CameraStatus::failed
                                              << std::optional<CameraError>(CameraError{Kind::cannotAddOutput, {}})
                                              << QStringList({"Cannot add video output to session"});
        // A zoom that cannot be set on the multi-lens device is recorded but does not stop setup.
        Script zoomLocked;
        zoomLocked.devices = {device("triple", CameraDevice::Kind::virtualWithUltraWide)};
        zoomLocked.zoomError = QStringLiteral("Locked");
        QTest::newRow("zoom cannot be set") << zoomLocked << CameraStatus::configured
                                            << std::optional<CameraError>() << QStringList({"Locked"});
    }
    void statusAndErrorsAtSetUp()
    {
        QFETCH(Script, script);
        QFETCH(CameraStatus, status);
        QFETCH(std::optional<CameraError>, error);
        QFETCH(QStringList, records);
        HostedServiceRecords hosted;
        ScriptedCameraBackend backend(script);
        // Starts unconfigured; the scripted setup then runs on the service's queue.
        auto service = std::make_unique<CameraService>(backend, CameraStatus::unconfigured);
        // Sent from the session queue as they happen.
        QSignalSpy changes(service.get(), &CameraServiceSupporting::statusChanged);
        // Polls because setup finishes on the session queue after construction returns.
        QTRY_COMPARE(service->status(), status);
        QCOMPARE(service->lastError(), error);
        // Its end runs whatever its queue still held: the status stays, and no more is recorded.
        service.reset();
        // If any statusChanged was sent, the last one must carry the final status.
        if (!changes.isEmpty())
            QCOMPARE(changes.last().first().value<CameraStatus>(), status);
        QCOMPARE(messages(hosted.crashReporter()), records);
        // A refused camera is never configured.
        if (status == CameraStatus::unauthorized || !script.rearCameraAvailable)
            QVERIFY(!backend.journal().steps.contains("addInput"));
    }

    void startWaitsForTheAccessAnswer()
    {
        Script script;
        script.authorization = CameraAuthorization::notDetermined;
        // Clearing accessAnswer makes the backend hold the access request open until answerAccess
        // is called.
        script.accessAnswer.reset();
        ScriptedCameraBackend backend(script);
        CameraService service(backend, CameraStatus::unconfigured);
        service.start();
        // Waits 100 ms to show that nothing happens before the answer: no backend step and no
        // status change.
        QTest::qWait(100);
        QVERIFY(backend.hasPendingAccessRequest());
        QCOMPARE(backend.journal().steps, QStringList());
        QCOMPARE(service.status(), CameraStatus::unconfigured);

        // Answering yes lets setup go on: the journal must open with makeSession and end with
        // start.
        backend.answerAccess(true);
        QTRY_COMPARE(service.status(), CameraStatus::configured);
        QTRY_COMPARE(backend.journal().steps.last(), QStringLiteral("start"));
        QCOMPARE(backend.journal().steps.first(), QStringLiteral("makeSession"));
        // All of it on the service's own session queue.
        QCOMPARE(backend.journal().threads, QSet<QString>{CameraService::sessionQueueLabel()});
    }

    void bestDeviceAndZoom_data()
    {
        QTest::addColumn<QList<CameraDevice>>("devices");
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QList<qreal>>("zooms");

        // A disconnected device and a fixed-focus device are both skipped even though listed
        // first. The plain wide device is then chosen and no zoom is set.
        CameraDevice disconnected = device("gone", CameraDevice::Kind::virtualWithUltraWide);
        disconnected.connected = false;
        CameraDevice fixedFocus = device("fixed");
        fixedFocus.continuousAutoFocus = false;
        // A multi-lens device is preferred over a wide one listed after it, and it gets a zoom
        // factor of 2.
        QTest::newRow("a multi-lens device opens at 2x")
            << QList<CameraDevice>{device("triple", CameraDevice::Kind::virtualWithUltraWide), device("wide")}
            << QByteArray("triple") << QList<qreal>{2.0};
        QTest::newRow("disconnected and fixed-focus devices are passed over")
            << QList<CameraDevice>{disconnected, fixedFocus, device("wide")} << QByteArray("wide") << QList<qreal>{};
    }
    void bestDeviceAndZoom()
    {
        QFETCH(QList<CameraDevice>, devices);
        QFETCH(QByteArray, chosen);
        QFETCH(QList<qreal>, zooms);
        Script script;
        script.devices = devices;
        ScriptedCameraBackend backend(script);
        CameraService service(backend, CameraStatus::unconfigured);
        QTRY_COMPARE(service.status(), CameraStatus::configured);
        // The choice is checked both on the service and in the backend's createInput step for that
        // id.
        QCOMPARE(service.captureDevice()->id, chosen);
        QVERIFY(backend.journal().steps.contains("createInput:" + QString::fromLatin1(chosen)));
        // Every zoom factor set, in order. An empty list means no zoom was set.
        QCOMPARE(backend.journal().zoomFactors, zooms);
    }

    void togglingTheUltraWideLens()
    {
        Script script;
        script.devices = {device("dual", CameraDevice::Kind::virtualWithUltraWide)};
        // Giving the Script an ultra-wide device is what makes hasUltraWideCamera true here.
        script.ultraWide = device("ultra", CameraDevice::Kind::ultraWide);
        ScriptedCameraBackend backend(script);
        CameraService service(backend, CameraStatus::unconfigured);
        QTRY_COMPARE(service.status(), CameraStatus::configured);
        QVERIFY(service.hasUltraWideCamera());

        QList<bool> seen;
        QThread *completionThread = nullptr;
        // The completion records the lens state and its thread. It must run on the calling thread
        // once the switch is done.
        service.toggleUltraWideCamera([&] {
            seen << service.isUltraWideCamera();
            completionThread = QThread::currentThread();
        });
        // The switch has not happened yet when toggle returns, so the service still reports the
        // standard lens.
        QVERIFY(!service.isUltraWideCamera());
        QTRY_COMPARE(seen, QList<bool>{true});
        QCOMPARE(completionThread, QThread::currentThread());
        QVERIFY(backend.journal().steps.contains("createInput:ultra"));

        // Back to the standard lens: the multi-lens device again, at 2x again.
        service.toggleUltraWideCamera([&] { seen << service.isUltraWideCamera(); });
        QTRY_COMPARE(seen, QList<bool>({true, false}));
        // Switching back creates the multi-lens input again and sets 2x once more, so the journal
        // holds two factors of 2 in all.
        QCOMPARE(backend.journal().steps.filter("createInput:").last(), QStringLiteral("createInput:dual"));
        QCOMPARE(backend.journal().zoomFactors, QList<qreal>({2.0, 2.0}));
    }

    void noUltraWideLensNeverCompletes()
    {
        // The default Script offers no ultra-wide lens.
        ScriptedCameraBackend backend;
        CameraService service(backend, CameraStatus::unconfigured);
        QTRY_COMPARE(service.status(), CameraStatus::configured);
        bool completed = false;
        service.toggleUltraWideCamera([&] { completed = true; });
        // Waits 100 ms for a completion that must never come.
        QTest::qWait(100);
        QVERIFY(!completed);
        QVERIFY(!service.isUltraWideCamera());
        QVERIFY(!service.hasUltraWideCamera());
    }

    void photos_data()
    {
        QTest::addColumn<bool>("flash");
        QTest::addColumn<CapturedPhoto>("photo");
        QTest::addColumn<bool>("published");
        QTest::addColumn<QStringList>("records");

        // A 30 by 20 JPEG made by the backend's helper; a published photo must decode to that
        // size.
        const QByteArray jpeg = ScriptedCameraBackend::jpeg(QImage(30, 20, QImage::Format_RGB32));
        QTest::newRow("with flash") << true << CapturedPhoto{jpeg, std::nullopt} << true << QStringList();
        QTest::newRow("without flash") << false << CapturedPhoto{jpeg, std::nullopt} << true << QStringList();
        // A capture error publishes nothing and records its text. Bytes that are no image publish
        // nothing and record that the photo could not be processed.
        QTest::newRow("an error") << false << CapturedPhoto{QByteArray(), QStringLiteral("Out of memory")} << false
                                  << QStringList({"Out of memory"});
        QTest::newRow("data that is no image") << false << CapturedPhoto{QByteArray("not a photo"), std::nullopt}
                                               << false
                                               << QStringList({"Scan Mode - Photo taken couldn't be processed."});
    }
    void photos()
    {
        QFETCH(bool, flash);
        QFETCH(CapturedPhoto, photo);
        QFETCH(bool, published);
        QFETCH(QStringList, records);
        HostedServiceRecords hosted;
        Script script;
        // Flash is set on the listed device and on the default device alike, so whichever one the
        // service picks has flash.
        script.devices.first().hasFlash = true;
        script.defaultDevice->hasFlash = true;
        ScriptedCameraBackend backend(script);
        CameraService service(backend, CameraStatus::unconfigured);
        QTRY_COMPARE(service.status(), CameraStatus::configured);
        QVERIFY(service.hasFlash());
        QSignalSpy photos(&service, &CameraServiceSupporting::photoOutputUpdated);
        // Queued in the backend before the capture, so the capture hands this photo back.
        backend.enqueuePhoto(photo);
        service.setFlashActive(flash);
        service.capturePhoto();
        // The flash setting reaches the backend once, with the value set just before the capture.
        QTRY_COMPARE(backend.journal().flashes, QList<bool>{flash});
        if (published) {
            QTRY_COMPARE(photos.size(), 1);
            QCOMPARE(photos.first().first().value<QImage>().size(), QSize(30, 20));
        } else {
            // Queued behind the capture: once it has run, the capture's handler
            // has handed its photo to this thread, which then takes it.
            service.start();
            QTRY_VERIFY(backend.journal().steps.contains(QStringLiteral("start")));
            // Delivers whatever was handed to this thread, so a publish would show in the spy
            // before the count is checked.
            QCoreApplication::processEvents();
            QCOMPARE(photos.size(), 0);
        }
        QCOMPARE(messages(hosted.crashReporter()), records);
    }

    void framesReachTheSink()
    {
        ScriptedCameraBackend backend;
        CameraService service(backend, CameraStatus::unconfigured);
        QTRY_COMPARE(service.status(), CameraStatus::configured);
        // Spies on the sink's own signal, where the frames must arrive.
        QSignalSpy frames(service.frameOutput(), &QVideoSink::videoFrameChanged);
        QImage frame(16, 8, QImage::Format_RGB32);
        frame.fill(Qt::green);
        // The count is compared without waiting, so the frame must reach the sink before pushFrame
        // returns.
        QVERIFY(backend.pushFrame(frame));
        QCOMPARE(frames.size(), 1);
        // A pixel inside the image shows that the colour survives the trip into a video frame and
        // back.
        QCOMPARE(service.frameOutput()->videoFrame().toImage().pixelColor(3, 3), QColor(Qt::green));
    }
};

QTEST_MAIN(TestCameraService)

} // namespace tst_CameraService

#include "tst_CameraService.moc"
