/*
 * Tests the scan screen's view model against a scripted camera backend. Each test builds a
 * ScanViewModel over a CameraService created in the unconfigured state, then waits for the status
 * to move on before acting. The tests cover the zoom label and zoom button, live frames and
 * captured photos, cropping, and loading library images from files in a temporary directory.
 * Loading failures are checked through the crash-reporter records that HostedServiceRecords
 * collects while it exists.
 */
#include "services/Camera/CameraService.h"
#include "support/HostedServiceRecords.h"
#include "support/ScriptedCameraBackend.h"
#include "views/Scan/ScanViewModel.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace tst_ScanViewModel {

using Script = ScriptedCameraBackend::Script;

// VARLO_TEST_DATA_DIR is a build-time string literal, so the folder path is joined at compile
// time.
const QString fixtures = QStringLiteral(VARLO_TEST_DATA_DIR "/scan/");

// Turns each crash-reporter record into one string: the record's userInfo "Message" if it has one,
// otherwise its "domain". A missing file, for example, has no message and comes out as
// "NSCocoaErrorDomain".
QStringList recordedMessages(const HostedServiceRecords &records)
{
    QStringList found;
    for (const QJsonObject &record : records.crashReporter()) {
        const QJsonObject info = record.value("userInfo").toObject();
        found << (info.contains("Message") ? info.value("Message").toString() : record.value("domain").toString());
    }
    return found;
}

// A JPEG whose header claims another size than its pixels have.
QByteArray claimingSize(QByteArray jpeg, quint16 width, quint16 height)
{
    // 0xFF 0xC0 is the JPEG baseline frame header. It is followed by two length bytes and one
    // precision byte, so height sits big-endian at offsets 5 and 6 and width at offsets 7 and 8. A
    // JPEG without this header yields an empty array.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame < 0)
        return {};
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

class TestScanViewModel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;

    // Writes the bytes into the temporary directory and returns a file URL. It returns an empty
    // URL if the file can't be opened.
    QUrl write(const QString &name, const QByteArray &data)
    {
        QFile file(m_files.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(data);
        return QUrl::fromLocalFile(file.fileName());
    }

    // Loads through the view model as a screen does; the image, or null.
    static QImage load(ScanViewModel &model, const QUrl &url)
    {
        // The spy is made before loadImage so that an emission during the call itself is still
        // caught.
        QSignalSpy loaded(&model, &ScanViewModel::imageLoaded);
        model.loadImage(url);
        // Waits up to 20 seconds for loading to end. A load that never ends gives a null image
        // instead of hanging the test.
        if (!QTest::qWaitFor([&] { return !model.isLoadingImage(); }, 20000))
            return {};
        // The image is the first argument of the first imageLoaded emission. With no emission the
        // result is null.
        return loaded.isEmpty() ? QImage() : loaded.first().first().value<QImage>();
    }

private slots:
    void zoomLabel_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("ultraWide");
        QTest::addColumn<QString>("label");
        // Whole-number zoom is written without a decimal separator, so the locale only shows in
        // the 0.5 rows.
        QTest::newRow("English standard") << "en_US" << false << QString("1×");
        QTest::newRow("English ultra-wide") << "en_US" << true << QString("0.5×");
        QTest::newRow("German ultra-wide: decimal comma") << "de_DE" << true << QString("0,5×");
        QTest::newRow("French standard") << "fr_FR" << false << QString("1×");
    }
    void zoomLabel()
    {
        QFETCH(QString, locale);
        QFETCH(bool, ultraWide);
        QFETCH(QString, label);
        QCOMPARE(ScanViewModel::zoomLabel(ultraWide, QLocale(locale)), label);
    }

    // The button shows only when an ultra-wide device exists, access is authorized, the input can
    // be added, and no photo is on screen. Each hidden row breaks exactly one of these.
    void zoomButtonFollowsTheLensAndStatus_data()
    {
        QTest::addColumn<Script>("script");
        QTest::addColumn<bool>("withPhoto");
        QTest::addColumn<bool>("hidden");

        Script ultraWide;
        ultraWide.ultraWide = CameraDevice{"ultra", QStringLiteral("Ultra wide"), CameraDevice::Kind::ultraWide};
        QTest::newRow("ultra-wide lens, configured") << ultraWide << false << false;
        QTest::newRow("ultra-wide lens, photo shown") << ultraWide << true << true;
        Script refused = ultraWide;
        refused.authorization = CameraAuthorization::denied;
        QTest::newRow("ultra-wide lens, unauthorized") << refused << false << true;
        Script failed = ultraWide;
        failed.canAddInput = false;
        QTest::newRow("ultra-wide lens, failed") << failed << false << true;
        // A default Script has no ultra-wide device.
        QTest::newRow("no ultra-wide lens") << Script() << false << true;
    }
    void zoomButtonFollowsTheLensAndStatus()
    {
        QFETCH(Script, script);
        QFETCH(bool, withPhoto);
        QFETCH(bool, hidden);
        ScriptedCameraBackend backend(script);
        ScanViewModel model(new CameraService(backend, CameraStatus::unconfigured));
        // Waits for the service to leave the unconfigured state, whichever state it ends in, so
        // refused and failed scripts still reach the check.
        QTRY_VERIFY(model.status() != CameraStatus::unconfigured);
        if (withPhoto) {
            backend.enqueuePhoto({ScriptedCameraBackend::jpeg(QImage(20, 20, QImage::Format_RGB32)), std::nullopt});
            model.capturePhoto();
            QTRY_VERIFY(model.hasPhoto());
        }
        QCOMPARE(model.isZoomButtonHidden(), hidden);
    }

    void zoomLabelFollowsALensSwitch()
    {
        Script script;
        script.ultraWide = CameraDevice{"ultra", QStringLiteral("Ultra wide"), CameraDevice::Kind::ultraWide};
        ScriptedCameraBackend backend(script);
        ScanViewModel model(new CameraService(backend, CameraStatus::unconfigured));
        QTRY_COMPARE(model.status(), CameraStatus::configured);
        QSignalSpy changes(&model, &ScanViewModel::changed);
        model.toggleUltraWideCamera();
        // The expected label is built with the default locale, so the check holds on any test
        // machine.
        QTRY_COMPARE(model.zoomLabel(), QLocale().toString(0.5) + QChar(0x00D7));
        // The switch must also announce itself through changed, or bound views would keep the old
        // label.
        QVERIFY(!changes.isEmpty());
    }

    void framesAndPhotosBecomeImages()
    {
        ScriptedCameraBackend backend;
        ScanViewModel model(new CameraService(backend, CameraStatus::unconfigured));
        QTRY_COMPARE(model.status(), CameraStatus::configured);
        QImage frame(40, 30, QImage::Format_RGB32);
        frame.fill(Qt::yellow);
        QVERIFY(backend.pushFrame(frame));
        QTRY_COMPARE(model.cameraImage().size(), QSize(40, 30));
        QCOMPARE(model.cameraImage().pixelColor(5, 5), QColor(Qt::yellow));

        QImage photo(300, 400, QImage::Format_RGB32);
        photo.fill(Qt::white);
        backend.enqueuePhoto({ScriptedCameraBackend::jpeg(photo), std::nullopt});
        model.capturePhoto();
        QTRY_VERIFY(model.hasPhoto());
        model.setViewFinderFrame(QSizeF(30, 60));
        // The 30 by 60 viewfinder has a 1:2 ratio. Over the 300 by 400 photo the crop keeps the
        // full height of 400, and its width is 400 × 30 / 60 = 200.
        QCOMPARE(model.crop(QRectF(0, 0, 30, 60)).size(), QSize(200, 400));
        model.clearPhoto();
        // Once the photo is cleared, cropping yields a null image.
        QVERIFY(model.crop(QRectF(0, 0, 30, 60)).isNull());
    }

    void libraryImport_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("records");

        // Each failing row expects this record twice.
        const QString failed = QStringLiteral("Varlo.LoadedImageFromCameraRoll.TransferError");
        QFile rotated(fixtures + "exif-rotated.jpg");
        QVERIFY(rotated.open(QIODevice::ReadOnly));
        const QByteArray jpeg = rotated.readAll();
        // The fixture decodes sideways. Applying its orientation gives 20 by 40, which the colour
        // checks in libraryImport confirm.
        QTest::newRow("EXIF-rotated JPEG comes upright") << jpeg << QSize(20, 40) << QStringList();
        QImage large(8000, 6000, QImage::Format_RGB32);
        large.fill(Qt::gray);
        // An 8000 by 6000 image must load at full size and not be scaled down.
        QTest::newRow("48-megapixel photo") << ScriptedCameraBackend::jpeg(large) << QSize(8000, 6000)
                                            << QStringList();
        QTest::newRow("zero bytes") << QByteArray() << QSize(0, 0) << QStringList({failed, failed});
        QTest::newRow("not an image") << QByteArray("%PDF-1.4 hello") << QSize(0, 0) << QStringList({failed, failed});
        // The explicit length 11 keeps the literal's bytes exact. It starts like a JPEG and
        // continues with text.
        QTest::newRow("corrupt JPEG") << QByteArray("\xFF\xD8\xFF\xE0garbage", 11) << QSize(0, 0)
                                      << QStringList({failed, failed});
        // The first third of a valid JPEG, so the header parses but the image data ends early.
        QTest::newRow("truncated JPEG") << jpeg.left(jpeg.size() / 3) << QSize(0, 0) << QStringList({failed, failed});
        const QImage small(16, 16, QImage::Format_RGB32);
        // A real 16 by 16 JPEG whose frame header claims 20000 by 20000 must be refused, not
        // decoded.
        QTest::newRow("20000x20000 refused") << claimingSize(ScriptedCameraBackend::jpeg(small), 20000, 20000)
                                             << QSize(0, 0) << QStringList({failed, failed});
    }
    void libraryImport()
    {
        QFETCH(QByteArray, data);
        QFETCH(QSize, size);
        QFETCH(QStringList, records);
        HostedServiceRecords hosted;
        ScriptedCameraBackend backend;
        ScanViewModel model(new CameraService(backend, CameraStatus::unconfigured));
        // Every row's file is named with the row tag and a .jpg suffix, so the extension never
        // reveals the content.
        const QImage image = load(model, write(QTest::currentDataTag() + QStringLiteral(".jpg"), data));
        QCOMPARE(image.size(), size);
        QCOMPARE(recordedMessages(hosted), records);
        // Only the EXIF row is 20 by 40. Its upright form has red near the top and blue near the
        // bottom, which proves the rotation was applied and not just the size swapped.
        if (size == QSize(20, 40)) {
            QCOMPARE(image.pixelColor(10, 5).red() > 200 && image.pixelColor(10, 5).blue() < 60, true);
            QCOMPARE(image.pixelColor(10, 35).blue() > 200 && image.pixelColor(10, 35).red() < 60, true);
        }
    }

    void libraryImportOfNoFile_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("record");
        QTest::newRow("not a local file") << QUrl("https://example.com/a.jpg")
                                          << QString("Couldn't load image from camera roll.");
        // Local paths that can't be read are reported by domain only, with no message.
        QTest::newRow("missing file") << QUrl::fromLocalFile("/nonexistent/photo.jpg") << QString("NSCocoaErrorDomain");
        // Opening a FIFO for reading waits for a writer that never comes.
        const QString fifo = m_files.filePath("pipe");
        // mode 0600 limits the pipe to its owner. A failed mkfifo aborts the data function.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QString link = m_files.filePath("IMG_0001.jpg");
        QVERIFY(QFile::link(fifo, link));
        // Behind a photo-like name the loader can't tell the pipe from a file by its name. load
        // must still return, with a null image.
        QTest::newRow("FIFO behind a photo's name") << QUrl::fromLocalFile(link) << QString("NSCocoaErrorDomain");
    }
    void libraryImportOfNoFile()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, record);
        HostedServiceRecords hosted;
        ScriptedCameraBackend backend;
        ScanViewModel model(new CameraService(backend, CameraStatus::unconfigured));
        QVERIFY(load(model, url).isNull());
        // Each of these cases leaves exactly one record.
        QCOMPARE(recordedMessages(hosted), QStringList{record});
    }
};

QTEST_MAIN(TestScanViewModel)

} // namespace tst_ScanViewModel

#include "tst_ScanViewModel.moc"
