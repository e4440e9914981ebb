#include "support/ChildProcess.h"
#include "support/PhotoFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

namespace tst_PhotoImportAtProcessEnd {

// The error records the app wrote, by their description.
QStringList recordedErrors(const ChildProcess &child)
{
    QStringList errors;
    for (const QJsonObject &record : child.records("crashlytics.jsonl")) {
        if (record.value("type").toString() == "error")
            errors << record.value("userInfo").toObject().value("NSLocalizedDescription").toString();
    }
    return errors;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A photo that takes its while to decode: a large one of noise.
QByteArray largePhoto()
{
    QImage image(6000, 8000, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < image.height(); ++y)
        noise.fillRange(reinterpret_cast<quint32 *>(image.scanLine(y)), image.width());
    QByteArray data;
    QBuffer buffer(&data);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "JPEG", 95) ? data : QByteArray();
}

// The app ends after the student picked a photo in its photo library: a FIFO
// that took the photo's place is refused without waiting on it, and a large
// photo still decoding is dropped; either way the app ends within seconds,
// by a signal or its window closed, with its records written.
class TestPhotoImportAtProcessEnd : public QObject
{
    Q_OBJECT
private slots:
    void theAppEndsAfterAPick_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("fifo");
        QTest::addColumn<QStringList>("errors");
        const QStringList refused{"Not a regular file"};
        QTest::newRow("terminated, a FIFO behind the photo's name") << "SIGTERM" << true << refused;
        QTest::newRow("window closed, a FIFO behind the photo's name") << "close" << true << refused;
        QTest::newRow("terminated while a large photo decodes") << "SIGTERM" << false << QStringList();
        QTest::newRow("window closed while a large photo decodes") << "close" << false << QStringList();
    }

    void theAppEndsAfterAPick()
    {
        QFETCH(QString, ending);
        QFETCH(bool, fifo);
        QFETCH(QStringList, errors);
        ChildProcess child;
        // The photo's name links to a file elsewhere, which becomes a FIFO
        // once the library has listed the photo.
        const QString target = child.homePath("Camera Roll/IMG_0001.jpg");
        QVERIFY(writeFile(target, fifo ? PhotoFixtures::file("jpg") : largePhoto()));
        QVERIFY(QDir().mkpath(child.homePath("Pictures")));
        QVERIFY(QFile::link(target, child.homePath("Pictures/IMG_0001.jpg")));

        QVERIFY(child.startUntilReady("PhotoAtExitChild", fifo ? QStringList{"IMG_0001.jpg", target} : QStringList{"IMG_0001.jpg"}));
        QTRY_COMPARE_WITH_TIMEOUT(recordedErrors(child), errors, 10000);
        child.end(ending);
        QVERIFY2(child.waitForEnd(), "The app did not end");
        QCOMPARE(child.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.process().exitCode(), 0);

        QCOMPARE(recordedErrors(child), errors);
        const QStringList identified = child.identifiedProperties();
        QVERIFY2(identified.contains("body_font_size") && identified.contains("preferred_theme"),
                 qPrintable(identified.join(", ")));
    }
};

QTEST_MAIN(TestPhotoImportAtProcessEnd)

} // namespace tst_PhotoImportAtProcessEnd

#include "tst_PhotoImportAtProcessEnd.moc"
