/*
 * Drives a ScanScreen over a scripted camera backend to check its buttons, hint and hand-over
 * without drawing. Screen wires backend, camera service, view model and screen in that order. It
 * takes a photo by queueing one in the backend and tapping the shutter. Camera configuration
 * completes asynchronously, so tests wait for the status to leave unconfigured before asserting.
 * With a photo shown, the shutter crops and hands the result over as a scan, and the left button
 * discards the photo.
 */
#include "services/Camera/CameraService.h"
#include "support/HostedServiceRecords.h"
#include "support/ScriptedCameraBackend.h"
#include "views/Scan/ScanScreen.h"

#include <QSignalSpy>
#include <QTest>

namespace tst_ScanScreen {

using Script = ScriptedCameraBackend::Script;

Script withFlash(Script script)
{
    // Only the first scripted device gains a flash; the script must list at least one device.
    script.devices.first().hasFlash = true;
    return script;
}

// The controls of a scan screen in each state of the camera, without drawing.
class TestScanScreen : public QObject
{
    Q_OBJECT

    struct Screen
    {
        // Members are built in declaration order, so the backend exists before the camera service
        // that receives it, and the screen is destroyed before the view model it points to.
        explicit Screen(const Script &script)
            : backend(script)
            , model(new CameraService(backend, CameraStatus::unconfigured))
        {
            screen.setViewModel(&model);
        }
        ScriptedCameraBackend backend;
        ScanViewModel model;
        ScanScreen screen;

        bool takePhoto()
        {
            // Queues a 300 by 400 JPEG for the next capture, then waits up to five seconds for it
            // to reach the model.
            backend.enqueuePhoto({ScriptedCameraBackend::jpeg(QImage(300, 400, QImage::Format_RGB32)), std::nullopt});
            screen.tapShutter();
            return QTest::qWaitFor([this] { return model.hasPhoto(); }, 5000);
        }
    };

private slots:
    void controlsFollowTheCamera_data()
    {
        QTest::addColumn<Script>("script");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<int>("hint");
        QTest::addColumn<QString>("leftImage");
        QTest::addColumn<qreal>("leftOpacity");
        QTest::addColumn<bool>("leftEnabled");
        QTest::addColumn<QString>("shutterImage");
        QTest::addColumn<bool>("shutterEnabled");

        Script denied;
        denied.authorization = CameraAuthorization::denied;
        Script none;
        none.rearCameraAvailable = false;
        QTest::newRow("live with flash") << withFlash({}) << false << int(ScanScreen::DescriptionHint)
                                         << "Scan/FlashlightOff" << 1.0 << true << "Scan/Shutter" << true;
        // Without a flash the left button is half opaque and disabled. Once a photo is shown it
        // becomes an enabled discard button, and the shutter becomes the solve button.
        QTest::newRow("live without flash") << Script() << false << int(ScanScreen::DescriptionHint)
                                            << "Scan/FlashlightOff" << 0.5 << false << "Scan/Shutter" << true;
        QTest::newRow("photo without flash: discard") << Script() << true << int(ScanScreen::CropHint)
                                                      << "Scan/Dismiss" << 1.0 << true << "Scan/Solve" << true;
        // A refused or missing camera disables both buttons; only the refusal shows a hint.
        QTest::newRow("access refused") << denied << false << int(ScanScreen::PermissionHint)
                                        << "Scan/FlashlightOff" << 0.5 << false << "Scan/Shutter" << false;
        QTest::newRow("no camera") << none << false << int(ScanScreen::NoHint) << "Scan/FlashlightOff" << 0.5
                                   << false << "Scan/Shutter" << false;
    }
    void controlsFollowTheCamera()
    {
        QFETCH(Script, script);
        QFETCH(bool, photo);
        QFETCH(int, hint);
        QFETCH(QString, leftImage);
        QFETCH(qreal, leftOpacity);
        QFETCH(bool, leftEnabled);
        QFETCH(QString, shutterImage);
        QFETCH(bool, shutterEnabled);
        Screen s(script);
        // Configuration finishes asynchronously, so the assertions wait for it.
        QTRY_VERIFY(s.model.status() != CameraStatus::unconfigured);
        if (photo)
            QVERIFY(s.takePhoto());
        QCOMPARE(int(s.screen.hintKind()), hint);
        QCOMPARE(s.screen.leftButtonImage(), leftImage);
        QCOMPARE(s.screen.leftButtonOpacity(), leftOpacity);
        QCOMPARE(s.screen.leftButtonEnabled(), leftEnabled);
        QCOMPARE(s.screen.shutterImage(), shutterImage);
        QCOMPARE(s.screen.shutterEnabled(), shutterEnabled);
    }

    void flashButtonSwitchesTheNextPhotosFlash()
    {
        Screen s(withFlash({}));
        QTRY_COMPARE(s.model.status(), CameraStatus::configured);
        s.screen.tapLeftButton();
        QCOMPARE(s.screen.leftButtonImage(), QStringLiteral("Scan/FlashlightOn"));
        QVERIFY(s.takePhoto());
        // The backend's journal shows the photo was taken with the flash on.
        QCOMPARE(s.backend.journal().flashes, QList<bool>{true});
        // With a photo shown the same button discards it.
        s.screen.tapLeftButton();
        QVERIFY(!s.model.hasPhoto());
        // Discarding keeps the flash setting, so the button shows it on again.
        QCOMPARE(s.screen.leftButtonImage(), QStringLiteral("Scan/FlashlightOn"));
    }

    void pressedShutterShowsItsPressedImage()
    {
        Screen s{Script()};
        s.screen.setShutterButtonPressed(true);
        QCOMPARE(s.screen.shutterImage(), QStringLiteral("Scan/ShutterPressed"));
        s.screen.setShutterButtonPressed(false);
        QCOMPARE(s.screen.shutterImage(), QStringLiteral("Scan/Shutter"));
    }

    void permissionHintAsksForTheCardOnlyWhenRefused_data()
    {
        QTest::addColumn<CameraAuthorization>("authorization");
        QTest::addColumn<int>("requests");
        QTest::newRow("refused") << CameraAuthorization::denied << 1;
        QTest::newRow("allowed") << CameraAuthorization::authorized << 0;
    }
    void permissionHintAsksForTheCardOnlyWhenRefused()
    {
        QFETCH(CameraAuthorization, authorization);
        QFETCH(int, requests);
        Script script;
        script.authorization = authorization;
        Screen s(script);
        QTRY_VERIFY(s.model.status() != CameraStatus::unconfigured);
        QSignalSpy asked(&s.screen, &ScanScreen::permissionRequested);
        // Only a refused camera makes tapping the hint ask for the permission card.
        s.screen.tapHint();
        QCOMPARE(asked.size(), requests);
    }

    // A crop that gives nothing keeps the photo and hands nothing over.
    void emptyCropKeepsThePhoto()
    {
        HostedServiceRecords records;
        Screen s{Script()};
        QTRY_COMPARE(s.model.status(), CameraStatus::configured);
        // A 300 by 600 view finder over the 300 by 400 photo scales by 400 / 600, showing 200
        // pixels of width starting 50 in.
        s.model.setViewFinderFrame(QSizeF(300, 600));
        QVERIFY(s.takePhoto());
        QSignalSpy handed(&s.screen, &ScanScreen::handedOver);
        // This rectangle maps wholly left of the photo, so the crop gives nothing.
        s.screen.setCroppingRect(QRectF(-500, 0, 10, 10));
        s.screen.tapShutter();
        QCOMPARE(handed.size(), 0);
        QVERIFY(s.model.hasPhoto());
        const QList<QJsonObject> recorded = records.crashReporter();
        QCOMPARE(recorded.size(), 1);
        QVERIFY(!recorded.first().value("userInfo").toObject().contains("Message"));
        QVERIFY(records.firebaseAnalytics().isEmpty());

        // Cropped again within the photo: handed over, photo cleared, one event.
        QSignalSpy finished(&s.screen, &ScanScreen::finished);
        s.screen.setCroppingRect(QRectF(0, 0, 150, 300));
        s.screen.tapShutter();
        QCOMPARE(handed.size(), 1);
        // First emission, first argument.
        const ScanModel scanned = handed.first().first().value<ScanModel>();
        // 150 by 300 points times 400 / 600 is 100 by 200 pixels.
        QCOMPARE(scanned.image.size(), QSize(100, 200));
        QVERIFY(!scanned.id.isNull());
        QVERIFY(!s.model.hasPhoto());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(records.firebaseAnalytics().size(), 1);

        // Every hand-over is a scan of its own, even of the same crop.
        QVERIFY(s.takePhoto());
        // Same crop rectangle, new photo: a second hand-over with a fresh id.
        s.screen.tapShutter();
        QCOMPARE(handed.size(), 2);
        QVERIFY(handed.at(1).first().value<ScanModel>().id != scanned.id);
    }
};

QTEST_MAIN(TestScanScreen)

} // namespace tst_ScanScreen

#include "tst_ScanScreen.moc"
