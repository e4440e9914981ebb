#include "app/Dependencies.h"
#include "services/DataStore/DataStore.h"
#include "services/DataStore/SqliteConnection.h"
#include "support/AppHarness.h"
#include "support/BrightnessSteps.h"
#include "support/ConversationHarness.h"
#include "support/ItemTree.h"
#include "support/PhotoFixtures.h"
#include "support/RatioScreens.h"
#include "support/RatioTwoRun.h"
#include "support/UserInput.h"
#include "views/Chat/ChatFrameViewModel.h"
#include "views/Chat/MessageListModel.h"
#include "views/Chat/MessagesViewModel.h"
#include "views/Common/ScreenHost.h"
#include "views/Root/RootNavigation.h"
#include "views/Root/RootViewModel.h"
#include "views/Scan/CropGeometry.h"
#include "views/Scan/ScanScreen.h"
#include "views/Scan/ScanViewModel.h"

#include <QAccessible>
#include <QBuffer>
#include <QMutexLocker>
#include <QSet>
#include <QtEndian>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyleHints>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace tst_ScanScreens {

using Harness = ConversationHarness;

QList<QJsonObject> insertedFrom(const QString &source)
{
    return {QJsonObject{{QStringLiteral("source"), source}}};
}

void click(AppHarness &app, QQuickItem *item)
{
    QVERIFY2(item, "nothing to click");
    QVERIFY2(item->isVisible(), qPrintable(item->objectName() + " is hidden"));
    QTest::mouseClick(app.window(), Qt::LeftButton, {}, UserInput::centreOf(item));
}

QQuickItem *findIn(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findIn(child, name))
            return found;
    return root->findChild<QQuickItem *>(name);
}

// A photo that shows where each of its parts came from.
QImage testPhoto(int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            photo.setPixel(x, y, qRgb(255 * x / width, 255 * y / height, 160));
    return photo;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data;
}

// The JPEG file a request carries in its data URL.
QByteArray wireJpeg(const RecordedRequest &request)
{
    for (const QJsonValue &entry : request.data.value("message").toArray()) {
        for (const QJsonValue &content : entry.toObject().value("content").toArray()) {
            const QString url = content.toObject().value("image_url").toObject().value("url").toString();
            if (url.startsWith("data:image/jpeg;base64,")) {
                QString base64 = url.mid(int(qstrlen("data:image/jpeg;base64,")));
                base64.remove("\r\n");
                return QByteArray::fromBase64(base64.toLatin1());
            }
        }
    }
    return {};
}

// The image a request carries in its data URL.
QImage wireImage(const RecordedRequest &request)
{
    return QImage::fromData(wireJpeg(request), "JPEG");
}

// The segments of a JPEG ahead of its pixels that carry more than the
// picture: comments ("COM") and application segments other than the JFIF
// header ("APP1" for EXIF and XMP, "APP2" for a colour profile, ...).
QStringList jpegMetadataSegments(const QByteArray &jpeg)
{
    QStringList found;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xff) {
        const uchar marker = uchar(jpeg[at + 1]);
        if (marker == 0xda)  // start of scan: the pixels follow
            return found;
        const qsizetype length = (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
        if (marker == 0xfe)
            found << "COM";
        else if (marker >= 0xe1 && marker <= 0xef)
            found << QStringLiteral("APP%1").arg(marker - 0xe0);
        at += 2 + length;
    }
    found << "no start of scan";
    return found;
}

// The chunks of a PNG that carry texts, times or a colour profile.
QStringList pngMetadataChunks(const QByteArray &png)
{
    static const QSet<QByteArray> carriers{"tEXt", "zTXt", "iTXt", "tIME", "eXIf", "iCCP"};
    QStringList found;
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const qsizetype length = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        if (carriers.contains(type))
            found << QString::fromLatin1(type);
        at += 12 + length;
    }
    return found;
}

// The photos the conversation store keeps, as stored.
QList<QByteArray> storedPhotoFiles(const QString &databasePath)
{
    QList<QByteArray> photos;
    const auto connection = SqliteConnection::openReadOnly(databasePath, SqliteConnection::Reading::live);
    if (!connection)
        return photos;
    QMutexLocker lock(&connection.value()->mutex());
    auto statement = connection.value()->prepare("SELECT image FROM MessageEntity WHERE image IS NOT NULL");
    if (!statement)
        return photos;
    for (Result<bool> row = statement.value().step(); row && row.value(); row = statement.value().step())
        photos << statement.value().blob(0).value_or(QByteArray());
    return photos;
}

// Which of the student's private texts the bytes hold.
QStringList privateTextsIn(const QByteArray &bytes)
{
    QStringList found;
    for (const QString &text : PhotoFixtures::privateTexts())
        if (bytes.contains(text.toUtf8()))
            found << text;
    return found;
}

QList<QJsonObject> insertions(const HostedServiceRecords &records)
{
    QList<QJsonObject> found;
    for (const QJsonObject &event : records.firebaseAnalytics())
        if (event.value("name").toString() == "scanned_text_inserted")
            found << event.value("parameters").toObject();
    return found;
}

qsizetype errorCount(const HostedServiceRecords &records)
{
    qsizetype count = 0;
    for (const QJsonObject &record : records.crashReporter())
        count += record.value("type").toString() == "error";
    return count;
}

// The domains of the non-fatal errors recorded.
QStringList recordedDomains(const HostedServiceRecords &records)
{
    QStringList domains;
    for (const QJsonObject &record : records.crashReporter())
        if (record.value("type").toString() == "error")
            domains << record.value("domain").toString();
    return domains;
}

QString ratioOf(AppHarness &app)
{
    return QString::number(app.window()->devicePixelRatio());
}

ScanViewModel *scanModelOf(QQuickItem *screen)
{
    return screen ? screen->property("viewModel").value<ScanViewModel *>() : nullptr;
}

class TestScanScreens : public QObject
{
    Q_OBJECT

public:
    // Before the application object: the cards' material is drawn by the
    // OpenGL scene graph, as on a student's screen.
    static void initMain() { ratioScreens = RatioScreens::install(); }

private:
    static inline bool ratioScreens = false;

    // The student's home for the whole case, with its pictures folder.
    QTemporaryDir m_home;

    // A file of the student's, at a path under the home.
    QUrl putInHome(const QString &path, const QByteArray &data)
    {
        const QFileInfo info(m_home.filePath(path));
        if (!QDir().mkpath(info.absolutePath()))
            return {};
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(data);
        return QUrl::fromLocalFile(file.fileName());
    }

    // A photo one folder down in the pictures folder, where the library opens.
    QUrl writePhoto(const QString &name, const QImage &image, const char *format)
    {
        return putInHome("Pictures/Scans/" + name, encoded(image, format));
    }

    // The scan tab, opened by its tab button, with its camera settled.
    // The tutor's answer to a sent photo, then the conversation's title.
    static void scriptPhotoReplies(AppHarness &app)
    {
        app.cloudFunction().enqueue(FakeReply::answer("Seven."));
        app.cloudFunction().enqueue(FakeReply::answer(Harness::titleReply("Fractions", "math")));
    }

    static QQuickItem *openScanTab(AppHarness &app)
    {
        click(app, app.item("tab-scan"));
        QQuickItem *scan = app.screen("scanHost");
        ScanViewModel *model = scanModelOf(scan);
        if (!model || !QTest::qWaitFor([model] { return model->status() != CameraStatus::unconfigured
                                                        || model->cameraService().status() != CameraStatus::unconfigured; }, 5000))
            return nullptr;
        return UserInput::waitForStill(app.window()) ? scan : nullptr;
    }

    // The scan tab of a launched app, its camera settled; null when it is not.
    // Where the card lies over the controls behind it, clear of its own
    // texts and rounded corners, its material shows them, softly: lighter
    // and darker there, without a sharp edge.
    static bool materialShowsBlurred(AppHarness &app, QQuickItem *panel, QQuickItem *behind)
    {
        const QRectF card = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        const QRectF controls = behind->mapRectToScene(QRectF(0, 0, behind->width(), behind->height()));
        QQuickItem *lastText = findIn(panel, "permissionHint");
        const qreal textBottom = lastText->mapRectToScene(QRectF(0, 0, lastText->width(), lastText->height())).bottom();
        const QRectF clear(card.left() + 49, std::max(textBottom + 2, controls.top()),
                           card.width() - 98, card.bottom() - 2 - std::max(textBottom + 2, controls.top()));
        if (clear.height() < 4) {
            qWarning() << "the card does not lie over" << behind->objectName() << "clear of its texts";
            return false;
        }
        const BrightnessSteps::Found found = BrightnessSteps::in(app.window()->grabWindow(), clear);
        if (found.highest - found.lowest < 3 || found.sharpestStep > 6) {
            qWarning() << "behind the card: brightness" << found.lowest << "to" << found.highest
                       << "with steps up to" << found.sharpestStep;
            return false;
        }
        return true;
    }

    static QQuickItem *launchToScanTab(AppHarness &app, const QString &theme = QStringLiteral("dark"))
    {
        return app.launchToTabs(theme) ? openScanTab(app) : nullptr;
    }

    // The tutor tab, opened by its tab button once the tabs show, with its
    // greeting; empty when it never shows.
    struct TutorTab
    {
        QQuickItem *screen = nullptr;
        ChatFrameViewModel *frame = nullptr;
        MessagesViewModel *messages = nullptr;
    };
    static TutorTab openTutorTab(AppHarness &app)
    {
        app.cloudFunction().setDefaultReply(FakeReply::answer("Seven."));
        if (!app.launchToTabs(QStringLiteral("dark")))
            return {};
        click(app, app.item("tab-tutor"));
        QQuickItem *tutor = app.screen("tutorHost");
        TutorTab tab{tutor, tutor->findChild<ChatFrameViewModel *>(),
                     tutor->property("messagesViewModel").value<MessagesViewModel *>()};
        if (!tab.frame || !tab.messages
            || !QTest::qWaitFor([&] { return tab.messages->messages()->count() == 1; }, 5000))
            return {};
        return tab;
    }

    // The open photo library, at rest after sliding in; null when it did not open.
    static QQuickItem *openLibrary(AppHarness &app, QQuickItem *screen)
    {
        click(app, findIn(screen, "libraryButton"));
        QQuickItem *sheet = nullptr;
        if (!QTest::qWaitFor([&] {
                sheet = ItemTree::shownNamed(app.window()->contentItem(), "photoLibrarySheet");
                return sheet && sheet->property("covering").toBool();
            }, 5000))
            return nullptr;
        return ItemTree::shownNamed(sheet, "photoLibraryDialog");
    }

    // The library's shown entry of this kind ("photoLibraryFolder" or
    // "photoLibraryFile") and name, once listed; null when it never is.
    static QQuickItem *entry(QQuickItem *library, const QString &kind, const QString &name)
    {
        QQuickItem *found = nullptr;
        (void)QTest::qWaitFor([&] {
            found = ItemTree::first(library, [&](QQuickItem *item) {
                return item->isVisible() && item->objectName() == kind && item->property("fileName").toString() == name;
            });
            return found != nullptr;
        }, 5000);
        return found;
    }

    // The names of the entries of this kind the library lists.
    static QStringList entryNames(QQuickItem *library, const QString &kind)
    {
        QStringList names;
        for (QQuickItem *item : ItemTree::allNamed(library, kind))
            if (item->isVisible())
                names << item->property("fileName").toString();
        return names;
    }

    // Goes to a folder as the student does: up by the back control until the
    // folder lies below, then down by tapping each folder on the way.
    static void goToFolder(AppHarness &app, QQuickItem *library, const QString &folder)
    {
        const auto shown = [library] { return library->property("folder").toUrl().toLocalFile(); };
        while (!(folder == shown() || folder.startsWith(shown() + "/") || shown() == "/")) {
            const QString before = shown();
            click(app, findIn(library, "photoLibraryUpButton"));
            QTRY_VERIFY(shown() != before);
        }
        const QString base = shown() == "/" ? QString() : shown();
        for (const QString &name : folder.mid(base.size()).split('/', Qt::SkipEmptyParts)) {
            const QString next = shown() == "/" ? "/" + name : shown() + "/" + name;
            click(app, entry(library, "photoLibraryFolder", name));
            QTRY_COMPARE(shown(), next);
        }
    }

    // Picks a file in the photo library as the student does: opens it by the
    // library button, goes to the file's folder and taps the file; `tapped`,
    // when given, starts at that tap.
    static void pickInLibrary(AppHarness &app, QQuickItem *screen, const QUrl &file, QElapsedTimer *tapped = nullptr)
    {
        QQuickItem *library = openLibrary(app, screen);
        QVERIFY(library);
        const QFileInfo picked(file.toLocalFile());
        goToFolder(app, library, picked.absolutePath());
        click(app, entry(library, "photoLibraryFile", picked.fileName()));
        if (tapped)
            tapped->start();
        QTRY_VERIFY(!ItemTree::shownNamed(app.window()->contentItem(), "photoLibrarySheet"));
    }

    // A photo from the scripted camera by the shutter.
    static void takePhoto(AppHarness &app, QQuickItem *screen, const QImage &photo)
    {
        app.camera().enqueuePhoto({ScriptedCameraBackend::jpeg(photo), std::nullopt});
        // The shutter works once the screen has heard that the camera is ready.
        QTRY_VERIFY(screen->findChild<ScanScreen *>("scanScreen")->shutterEnabled());
        click(app, findIn(screen, "shutterButton"));
        // On a heavily loaded machine a synthesized click is now and then not
        // taken as a tap; the student would tap again.
        if (!QTest::qWaitFor([&] { return scanModelOf(screen)->hasPhoto(); }, 5000)) {
            qWarning() << "The shutter missed a click; tapping again";
            click(app, findIn(screen, "shutterButton"));
        }
        QTRY_VERIFY(scanModelOf(screen)->hasPhoto());
        QTRY_VERIFY(findIn(screen, "croppingFrame")->isVisible());
        // The next tap on the same button must not count as a double click.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    }

    // A drag of the crop frame's corner nearest to `from` by `by`, as a finger does.
    static void dragCorner(AppHarness &app, QPoint from, QPoint by)
    {
        QTest::mousePress(app.window(), Qt::LeftButton, {}, from);
        const int steps = 10;
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(app.window(), from + by * step / steps, 16);
        QTest::mouseRelease(app.window(), Qt::LeftButton, {}, from + by);
    }

    // The scan chat the screen opened: the image on the wire 0.6 s after the
    // greeting, the answer shown, the chat stored, listed in the history and
    // reopened from there with its image.
    static void checkScanChat(AppHarness &app, const QString &sheetName, const QElapsedTimer &handedOver,
                              QSize imageSize, const QString &source)
    {
        QQuickItem *chat = nullptr;
        QTRY_VERIFY((chat = app.screen(sheetName)));
        auto *messages = chat->property("messagesViewModel").value<MessagesViewModel *>();
        QVERIFY(messages);

        QVERIFY(app.cloudFunction().waitForRequests(1));
        const RecordedRequest &turn = app.cloudFunction().requests().first();
        QVERIFY2(turn.problems.isEmpty(), qPrintable(turn.problems.join('\n')));
        QCOMPARE(Harness::wireHistory(turn).size(), 2);
        QCOMPARE(Harness::wireHistory(turn).last(), QStringLiteral("user: \"\" [image]"));
        QCOMPARE(wireImage(turn).size(), imageSize);
        QVERIFY2(handedOver.elapsed() >= 550, qPrintable(QString::number(handedOver.elapsed())));

        QTRY_VERIFY_WITH_TIMEOUT(!messages->isWaitingAnswer(), 10000);
        QVERIFY(Harness::rowDescriptions(*messages->messages()).contains("assistant:Seven."));
        QTRY_VERIFY(findIn(chat, "answerBubble") || findIn(chat, "answerCard"));

        QCOMPARE(insertions(app.records()), insertedFrom(source));

        // Closed by its own button; stored and retitled.
        click(app, findIn(chat, "closeButton"));
        QTRY_VERIFY(!app.screen(sheetName));
        DataStore &store = app.delegate().dependencies().dataStore();
        QString id;
        QTRY_VERIFY_WITH_TIMEOUT(store.fetchConversations().hasValue() && store.fetchConversations().value().size() == 1
                                     && store.fetchConversations().value().first().title == "Fractions",
                                 10000);
        id = store.fetchConversations().value().first().id;

        click(app, app.item("tab-history"));
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = app.item("historyRow-" + id)));
        QTRY_VERIFY(row->isVisible());
        click(app, row);
        QQuickItem *reopened = nullptr;
        QTRY_VERIFY((reopened = findIn(app.screen("historyHost"), "conversation")));
        auto *history = app.screen("historyHost");
        MessagesViewModel *read = nullptr;
        for (auto *candidate : history->findChildren<MessagesViewModel *>())
            read = candidate;
        QVERIFY(read);
        QTRY_VERIFY(read->messages()->count() >= 3);
        const QModelIndex photoRow = read->messages()->index(1);
        QCOMPARE(photoRow.data(MessageListModel::ImageRole).value<QImage>().size(), imageSize);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ratioScreens);
        QVERIFY(m_home.isValid());
        QVERIFY(QDir(m_home.path()).mkdir("Pictures"));
        qputenv("HOME", m_home.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
    }

    // Road 1: the library button and a picked file open the scan chat at once, uncropped.
    void libraryPhotoOpensTheScanChat()
    {
        AppHarness app;
        scriptPhotoReplies(app);
        QQuickItem *scan = launchToScanTab(app);
        QVERIFY(scan);
        const QImage photo = testPhoto(600, 800);
        QElapsedTimer handedOver;
        pickInLibrary(app, scan, writePhoto("library.png", photo, "PNG"), &handedOver);
        QTRY_VERIFY(app.screen("scanChatSheet"));
        // The photo library leaves the camera as it was.
        QVERIFY(!scanModelOf(scan)->hasPhoto());
        checkScanChat(app, "scanChatSheet", handedOver, QSize(600, 800), "gallery");
    }

    // Road 2: a photo from the camera, a corner dragged, and the shutter's confirm.
    void croppedCameraPhotoOpensTheScanChat()
    {
        AppHarness app;
        scriptPhotoReplies(app);
        QQuickItem *scan = launchToScanTab(app);
        QVERIFY(scan);
        ScanViewModel *model = scanModelOf(scan);
        QCOMPARE(model->status(), CameraStatus::configured);
        // What a screen reader says of the live picture.
        QAccessibleInterface *feed = QAccessible::queryAccessibleInterface(findIn(scan, "viewFinderImage"));
        QVERIFY(feed);
        QCOMPARE(feed->text(QAccessible::Name), QStringLiteral("Capture device feed"));
        const QImage photo = testPhoto(900, 1600);
        takePhoto(app, scan, photo);

        QQuickItem *frame = findIn(scan, "croppingFrame");
        auto *screen = scan->findChild<ScanScreen *>("scanScreen");
        const QRectF before = screen->croppingRect();
        QCOMPARE(before, CropGeometry::maximumFrame(model->viewFinderFrame()));
        const QPoint bottomRight = frame->mapToScene(QPointF(frame->width() - 4, frame->height() - 4)).toPoint();
        dragCorner(app, bottomRight, QPoint(-100, -150));
        const QRectF after = screen->croppingRect();
        QCOMPARE(after.topLeft(), before.topLeft());
        QCOMPARE(after.size(), before.size() - QSizeF(100, 150));

        const QSize expected = CropGeometry::crop(model->photoTaken(), after, model->viewFinderFrame())->size();
        click(app, findIn(scan, "shutterButton"));
        QTRY_VERIFY(app.screen("scanChatSheet"));
        QElapsedTimer handedOver;
        handedOver.start();
        // Behind the chat the live picture is back.
        QVERIFY(!model->hasPhoto());
        checkScanChat(app, "scanChatSheet", handedOver, expected, "camera");
    }

    // The zoom button switches lens and its label follows; the shutter shows
    // its pressed image while held, and a release far away takes no photo.
    void zoomAndShutterFollowTheFinger()
    {
        AppHarness app;
        app.camera().script().ultraWide = CameraDevice{"ultra", QStringLiteral("Ultra wide"), CameraDevice::Kind::ultraWide};
        QQuickItem *scan = launchToScanTab(app);
        QVERIFY(scan);
        auto *screen = scan->findChild<ScanScreen *>("scanScreen");
        QTRY_VERIFY(screen->shutterEnabled());
        QQuickItem *zoom = findIn(scan, "zoomButton");
        QTRY_VERIFY(zoom->isVisible());
        QCOMPARE(scanModelOf(scan)->zoomLabel(), QStringLiteral("1×"));
        click(app, zoom);
        QTRY_COMPARE(scanModelOf(scan)->zoomLabel(), QStringLiteral("0.5×"));
        QVERIFY(app.camera().journal().steps.contains("createInput:ultra"));

        QQuickItem *shutter = findIn(scan, "shutterButton");
        const QPoint at = UserInput::centreOf(shutter);
        QTest::mousePress(app.window(), Qt::LeftButton, {}, at);
        QCOMPARE(screen->shutterImage(), QStringLiteral("Scan/ShutterPressed"));
        QTest::mouseMove(app.window(), at - QPoint(0, 300), 16);
        QTest::mouseRelease(app.window(), Qt::LeftButton, {}, at - QPoint(0, 300));
        QCOMPARE(screen->shutterImage(), QStringLiteral("Scan/Shutter"));
        QTest::qWait(100);
        QVERIFY(!app.camera().journal().steps.contains("capture"));
    }

    // Without any camera: no hint, a shutter that does nothing, a library that works.
    void withoutACameraTheLibraryStillWorks()
    {
        AppHarness app;
        app.camera().script().rearCameraAvailable = false;
        QQuickItem *scan = launchToScanTab(app);
        QVERIFY(scan);
        QCOMPARE(scanModelOf(scan)->status(), CameraStatus::failed);
        QVERIFY(!findIn(scan, "hint")->isVisible());
        click(app, findIn(scan, "shutterButton"));
        QTest::qWait(100);
        QVERIFY(!app.camera().journal().steps.contains("capture"));
        QVERIFY(app.snapshot("scan-no-camera@" + ratioOf(app)));

        pickInLibrary(app, scan, writePhoto("library.jpg", testPhoto(300, 200), "JPEG"));
        QTRY_VERIFY(app.screen("scanChatSheet"));
        QCOMPARE(insertions(app.records()), insertedFrom("gallery"));
    }

    // The library opens in the pictures folder, or at home when there is
    // none, never wherever the app happened to be started.
    void libraryOpensInThePicturesFolderOrAtHome_data()
    {
        QTest::addColumn<bool>("hasPictures");
        QTest::newRow("pictures folder") << true;
        QTest::newRow("no pictures folder") << false;
    }
    void libraryOpensInThePicturesFolderOrAtHome()
    {
        QFETCH(bool, hasPictures);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        if (hasPictures)
            QVERIFY(QDir(home.path()).mkdir("Pictures"));
        const QByteArray caseHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        const auto restoreHome = qScopeGuard([&] { qputenv("HOME", caseHome); });
        AppHarness app;
        QVERIFY(app.launchToTabs());
        QQuickItem *scan = openScanTab(app);
        QVERIFY(scan);
        QQuickItem *library = openLibrary(app, scan);
        QVERIFY(library);
        const QString expected = hasPictures ? home.filePath("Pictures") : home.path();
        QCOMPARE(library->property("folder").toUrl(), QUrl::fromLocalFile(expected));
    }

    // The library lists a folder's folders and the images this build reads,
    // one to a row with the size and date on a line of their own, and none
    // of its other files: no text, no FIFO behind a photo's name.
    void libraryListsFoldersAndImages()
    {
        const QString folder = m_home.filePath("Pictures/Homework");
        const QString longName = "the photo of the whole blackboard after the lesson on fractions.jpg";
        putInHome("Pictures/Homework/fractions.png", encoded(testPhoto(60, 80), "PNG"));
        putInHome("Pictures/Homework/IMG_0001.HEIC", PhotoFixtures::file("heic"));
        putInHome("Pictures/Homework/" + longName, encoded(testPhoto(60, 80), "JPEG"));
        putInHome("Pictures/Homework/notes.txt", "not an image");
        QVERIFY(QDir().mkpath(folder + "/Unit 2"));
        const QString fifo = m_home.filePath("pipe");
        QVERIFY(QFile::exists(fifo) || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QVERIFY(QFile::exists(folder + "/pipe.jpg") || QFile::link(fifo, folder + "/pipe.jpg"));

        AppHarness app;
        QQuickItem *scan = launchToScanTab(app);
        QVERIFY(scan);
        QQuickItem *library = openLibrary(app, scan);
        QVERIFY(library);
        QCOMPARE(findIn(library, "photoLibraryTitle")->property("text").toString(), QStringLiteral("Pictures"));
        QQuickItem *filter = findIn(library, "photoLibraryFilter");
        QCOMPARE(filter->property("text").toString(), QStringLiteral("Images"));
        QVERIFY(filter->mapToScene(QPointF(filter->width(), 0)).x() <= app.window()->width());

        goToFolder(app, library, folder);
        QTRY_COMPARE(entryNames(library, "photoLibraryFile"),
                     QStringList({"fractions.png", "IMG_0001.HEIC", longName}));
        QCOMPARE(entryNames(library, "photoLibraryFolder"), QStringList({"Unit 2"}));
        // Inside the window, the size and date below the name, not over it.
        for (QQuickItem *row : ItemTree::allNamed(library, "photoLibraryFile")) {
            QQuickItem *name = findIn(row, "photoLibraryName");
            QQuickItem *details = findIn(row, "photoLibraryDetails");
            QVERIFY(!details->property("text").toString().isEmpty());
            const QRectF nameArea = name->mapRectToScene(QRectF(0, 0, name->width(), name->height()));
            const QRectF detailsArea = details->mapRectToScene(QRectF(0, 0, details->width(), details->height()));
            QVERIFY(nameArea.bottom() <= detailsArea.top());
            QVERIFY(nameArea.right() <= app.window()->width() && detailsArea.right() <= app.window()->width());
        }
        QVERIFY(app.snapshot("photo-library@" + ratioOf(app)));

        // An empty folder says so; the back control returns.
        click(app, entry(library, "photoLibraryFolder", "Unit 2"));
        QTRY_VERIFY(findIn(library, "photoLibraryEmpty")->isVisible());
        click(app, findIn(library, "photoLibraryUpButton"));
        QTRY_COMPARE(library->property("folder").toUrl(), QUrl::fromLocalFile(folder));
    }

    // Cancel picks nothing, and what lay beneath answers again.
    void cancelledLibraryPicksNothing()
    {
        AppHarness app;
        QQuickItem *scan = launchToScanTab(app);
        QVERIFY(scan);
        QQuickItem *library = openLibrary(app, scan);
        QVERIFY(library);
        click(app, findIn(library, "photoLibraryCancelButton"));
        QTRY_VERIFY(!ItemTree::shownNamed(app.window()->contentItem(), "photoLibrarySheet"));
        QVERIFY(!scanModelOf(scan)->isLoadingImage());
        QTest::qWait(100);
        QVERIFY(!app.screen("scanChatSheet"));
        QVERIFY(insertions(app.records()).isEmpty());
        QCOMPARE(errorCount(app.records()), 0);
        takePhoto(app, scan, testPhoto(300, 400));
        click(app, app.item("tab-type"));
        QTRY_COMPARE(app.navigation()->selectedTab(), Tab::type);
    }

    // One photo of each format the library offers, picked there, reaches the
    // tutor upright.
    void eachOfferedFormatReachesTheChatUpright_data()
    {
        QTest::addColumn<QString>("suffix");
        const QStringList offered = ScanScreen::libraryNameFilters();
        // What phones and screenshots save.
        for (const char *needed : {"*.jpg", "*.jpeg", "*.png", "*.heic", "*.heif", "*.webp", "*.gif", "*.tif", "*.tiff"})
            QVERIFY2(offered.contains(needed), needed);
        for (const QString &filter : offered)
            QTest::newRow(qPrintable(filter.mid(2))) << filter.mid(2);
    }
    void eachOfferedFormatReachesTheChatUpright()
    {
        QFETCH(QString, suffix);
        const QByteArray data = PhotoFixtures::file(suffix);
        QVERIFY2(!data.isEmpty(), "no photo of this format to try");
        AppHarness app;
        QQuickItem *scan = launchToScanTab(app);
        QVERIFY(scan);
        // Phones name their photos in capitals.
        pickInLibrary(app, scan, putInHome("Pictures/Formats/PHOTO." + suffix.toUpper(), data));
        QTRY_VERIFY(app.screen("scanChatSheet"));
        QVERIFY(app.cloudFunction().waitForRequests(1));
        QVERIFY(PhotoFixtures::isRedOverBlue(wireImage(app.cloudFunction().requests().first())));
    }

    // A photo's texts (who took it, where, when, its comments, its colour
    // profile) stay on the device: neither the JPEG sent to the tutor nor the
    // PNG the store keeps carries any of them.
    void aPickedPhotosTextsStayOnTheDevice_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("PNG") << "png";
        QTest::newRow("JPEG") << "jpg";
    }
    void aPickedPhotosTextsStayOnTheDevice()
    {
        QFETCH(QString, suffix);
        const QByteArray data = PhotoFixtures::withPrivateTexts(suffix);
        QCOMPARE(privateTextsIn(data), PhotoFixtures::privateTexts());
        AppHarness app;
        QQuickItem *scan = launchToScanTab(app);
        QVERIFY(scan);
        pickInLibrary(app, scan, putInHome("Pictures/Scans/IMG_0004." + suffix, data));
        QTRY_VERIFY(app.screen("scanChatSheet"));

        QVERIFY(app.cloudFunction().waitForRequests(1));
        const QByteArray sent = wireJpeg(app.cloudFunction().requests().first());
        QVERIFY(PhotoFixtures::isRedOverBlue(QImage::fromData(sent, "JPEG")));
        QCOMPARE(jpegMetadataSegments(sent), QStringList());
        QCOMPARE(privateTextsIn(sent), QStringList());

        QList<QByteArray> stored;
        QTRY_VERIFY_WITH_TIMEOUT(!(stored = storedPhotoFiles(app.databasePath())).isEmpty(), 10000);
        QCOMPARE(stored.size(), 1);
        QVERIFY(PhotoFixtures::isRedOverBlue(QImage::fromData(stored.first(), "PNG")));
        QCOMPARE(pngMetadataChunks(stored.first()), QStringList());
        QCOMPARE(privateTextsIn(stored.first()), QStringList());
    }

    void badLibraryFilesOpenNothing_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("zero bytes") << QByteArray();
        QTest::newRow("not an image") << QByteArray("just some text");
    }
    void badLibraryFilesOpenNothing()
    {
        QFETCH(QByteArray, data);
        AppHarness app;
        QQuickItem *scan = launchToScanTab(app);
        QVERIFY(scan);
        // Beside the pictures folder: the library goes up, then down.
        pickInLibrary(app, scan, putInHome("Downloads/bad.jpg", data));
        QTRY_VERIFY(!scanModelOf(scan)->isLoadingImage());
        QTest::qWait(100);
        QVERIFY(!app.screen("scanChatSheet"));
        QCOMPARE(errorCount(app.records()), 2);
        QVERIFY(insertions(app.records()).isEmpty());
        // The screen still answers: the camera road works.
        takePhoto(app, scan, testPhoto(300, 400));
    }

    // A drawing disguised as a photo, which would draw in a picture of the
    // student's or fetch one: refused by its content whatever its name.
    void disguisedDrawingsReachNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("attribute");
        // {secret} is the path of a picture of the student's, {elsewhere} a listening address.
        QTest::addColumn<QString>("reference");
        QTest::newRow("as .jpg, absolute path") << "homework.jpg" << "xlink:href" << "{secret}";
        QTest::newRow("as .png, absolute path") << "homework.png" << "xlink:href" << "{secret}";
        QTest::newRow("as .heic, absolute path") << "IMG_0003.HEIC" << "xlink:href" << "{secret}";
        QTest::newRow("as .jpg, SVG 2 href") << "homework.jpg" << "href" << "{secret}";
        QTest::newRow("as .png, file address") << "homework.png" << "xlink:href" << "file://{secret}";
        QTest::newRow("as .jpg, relative path") << "homework.jpg" << "xlink:href" << "../Pictures/Private/secret.png";
        QTest::newRow("as .jpg, http address") << "homework.jpg" << "xlink:href" << "http://{elsewhere}/secret.png";
        QTest::newRow("as .png, http address") << "homework.png" << "href" << "http://{elsewhere}/secret.png";
    }
    void disguisedDrawingsReachNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, attribute);
        QFETCH(QString, reference);
        QTcpServer elsewhere;
        QVERIFY(elsewhere.listen(QHostAddress::LocalHost));
        QImage secret(64, 64, QImage::Format_RGB32);
        secret.fill(Qt::green);
        const QUrl secretFile = putInHome("Pictures/Private/secret.png", encoded(secret, "PNG"));
        reference.replace("{secret}", secretFile.toLocalFile())
            .replace("{elsewhere}", "127.0.0.1:" + QString::number(elsewhere.serverPort()));

        AppHarness app;
        scriptPhotoReplies(app);
        QQuickItem *scan = launchToScanTab(app);
        QVERIFY(scan);
        // Beside the pictures folder, where downloads land.
        pickInLibrary(app, scan, putInHome("Downloads/" + name, PhotoFixtures::drawingOf(reference, attribute)));
        QTRY_VERIFY(!scanModelOf(scan)->isLoadingImage());
        QTest::qWait(100);
        QVERIFY(!app.screen("scanChatSheet"));
        const QString importFailed = QStringLiteral("Varlo.LoadedImageFromCameraRoll.TransferError");
        QCOMPARE(recordedDomains(app.records()), QStringList({importFailed, importFailed}));
        QVERIFY(insertions(app.records()).isEmpty());
        QVERIFY(app.cloudFunction().requests().isEmpty());
        QCOMPARE(app.delegate().dependencies().dataStore().fetchConversations().value().size(), 0);
        QVERIFY(!elsewhere.hasPendingConnections());

        // The next photo picked is the one the tutor sees.
        pickInLibrary(app, scan, putInHome("Pictures/Scans/homework.png", PhotoFixtures::file("png")));
        QTRY_VERIFY(app.screen("scanChatSheet"));
        QVERIFY(app.cloudFunction().waitForRequests(1));
        QVERIFY(PhotoFixtures::isRedOverBlue(wireImage(app.cloudFunction().requests().first())));
        QVERIFY(!elsewhere.hasPendingConnections());
    }

    // Refused access: the hint asks for it, and the root lays the card over
    // everything, on a material that shows the tab bar behind it blurred.
    void refusedAccessShowsThePermissionCard()
    {
        AppHarness app;
        app.camera().script().authorization = CameraAuthorization::denied;
        QQuickItem *scan = launchToScanTab(app);
        QVERIFY(scan);
        QTRY_COMPARE(scanModelOf(scan)->status(), CameraStatus::unauthorized);
        QTRY_VERIFY(findIn(scan, "hint")->isVisible());
        QCOMPARE(findIn(scan, "hintText")->property("text").toString(), QStringLiteral("Camera permissions required. "));
        QVERIFY(findIn(scan, "grantAccessText")->isVisible());
        click(app, findIn(scan, "shutterButton"));
        QVERIFY(!app.camera().journal().steps.contains("capture"));

        click(app, findIn(scan, "hint"));
        QVERIFY(app.navigation()->isCameraPermissionPresented());
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = app.screen("permissionCard")));
        // Slid up from the bottom edge to 6 points above it, over the tab bar.
        QQuickItem *panel = findIn(card, "permissionPanel");
        QTRY_COMPARE(panel->mapToScene(QPointF(0, panel->height())).y(), app.window()->height() - 6.0);
        QCOMPARE(panel->width(), app.window()->width() - 12.0);
        QVERIFY(UserInput::waitForDrawn(app.window()));
        QVERIFY(app.snapshot("scan-permission-card@" + ratioOf(app)));
        QVERIFY(materialShowsBlurred(app, panel, app.item("tabBar")));

        // The settings button opens the app's settings page and leaves the card.
        click(app, findIn(card, "permissionSettingsButton"));
        QCOMPARE(app.records().read("app-settings.jsonl").size(), 1);
        QVERIFY(app.navigation()->isCameraPermissionPresented());
        // Taps outside the card reach nothing below it.
        click(app, app.item("tab-type"));
        QCOMPARE(app.navigation()->selectedTab(), Tab::scan);
        // On a wide window the card stays 500 points wide, centred.
        app.window()->resize(1000, 844);
        QTRY_COMPARE(panel->width(), 500.0);
        QCOMPARE(panel->mapToScene(QPointF(0, 0)).x(), 250.0);
        click(app, findIn(card, "permissionCloseButton"));
        QVERIFY(!app.navigation()->isCameraPermissionPresented());
        QTRY_VERIFY(!app.screen("permissionCard"));
    }

    // The attachment camera hands the photo to the chat, then logs, then closes.
    void attachmentCameraHandsThePhotoToTheChat()
    {
        AppHarness app;
        const auto [tutor, frame, messages] = openTutorTab(app);
        QVERIFY(tutor);

        // Closed by its close button: nothing attached, nothing logged.
        click(app, findIn(tutor, "attachmentButton"));
        QVERIFY(frame->isAttachmentPresented());
        QQuickItem *camera = nullptr;
        QTRY_VERIFY((camera = findIn(tutor, "attachmentCover")->property("screen").value<QQuickItem *>()));
        const int rowsBefore = messages->messages()->count();
        click(app, findIn(camera, "cameraCloseButton"));
        QVERIFY(!frame->isAttachmentPresented());
        QCOMPARE(messages->messages()->count(), rowsBefore);
        QVERIFY(insertions(app.records()).isEmpty());

        click(app, findIn(tutor, "attachmentButton"));
        QTRY_VERIFY((camera = findIn(tutor, "attachmentCover")->property("screen").value<QQuickItem *>()));
        QTRY_COMPARE(scanModelOf(camera)->status(), CameraStatus::configured);
        takePhoto(app, camera, testPhoto(600, 900));
        QVERIFY(app.snapshot("attachment-camera-crop@" + ratioOf(app)));

        // At the moment the photo enters the conversation the event is not
        // logged yet and the camera is still up.
        QList<bool> atHandOver;
        connect(messages->messages(), &QAbstractItemModel::rowsInserted, this, [&] {
            if (!atHandOver.isEmpty())
                return;
            atHandOver << insertions(app.records()).isEmpty() << frame->isAttachmentPresented();
        });
        click(app, findIn(camera, "shutterButton"));
        QCOMPARE(atHandOver, QList<bool>({true, true}));
        QVERIFY(!frame->isAttachmentPresented());
        QCOMPARE(insertions(app.records()), insertedFrom("camera"));
        QCOMPARE(Harness::rowDescriptions(*messages->messages()).at(rowsBefore).left(6), QStringLiteral("image "));
        QVERIFY(app.cloudFunction().waitForRequests(1));
        QCOMPARE(Harness::wireHistory(app.cloudFunction().requests().last()).last(), QStringLiteral("user: \"\" [image]"));
    }

    // The attachment camera's library: a picked photo goes into the chat,
    // upright, and the camera closes.
    void attachmentCameraHandsALibraryPhotoToTheChat()
    {
        AppHarness app;
        const auto [tutor, frame, messages] = openTutorTab(app);
        QVERIFY(tutor);
        click(app, findIn(tutor, "attachmentButton"));
        QQuickItem *camera = nullptr;
        QTRY_VERIFY((camera = findIn(tutor, "attachmentCover")->property("screen").value<QQuickItem *>()));
        const int rowsBefore = messages->messages()->count();

        pickInLibrary(app, camera, putInHome("Pictures/Scans/IMG_0002.HEIC", PhotoFixtures::file("heic")));
        QTRY_VERIFY(!frame->isAttachmentPresented());
        QCOMPARE(insertions(app.records()), insertedFrom("gallery"));
        QTRY_VERIFY(messages->messages()->count() > rowsBefore);
        const QModelIndex attached = messages->messages()->index(rowsBefore);
        QVERIFY(PhotoFixtures::isRedOverBlue(attached.data(MessageListModel::ImageRole).value<QImage>()));
    }

    // Inside a chat, refused access opens the camera's own card, not the root's.
    void attachmentCameraShowsItsOwnPermissionCard()
    {
        AppHarness app;
        app.camera().script().authorization = CameraAuthorization::denied;
        QVERIFY(app.launchToTabs(QStringLiteral("dark")));
        click(app, app.item("tab-tutor"));
        QQuickItem *tutor = app.screen("tutorHost");
        click(app, findIn(tutor, "attachmentButton"));
        QQuickItem *camera = nullptr;
        QTRY_VERIFY((camera = findIn(tutor, "attachmentCover")->property("screen").value<QQuickItem *>()));
        QTRY_COMPARE(scanModelOf(camera)->status(), CameraStatus::unauthorized);
        QTRY_VERIFY(findIn(camera, "hint")->isVisible());
        click(app, findIn(camera, "hint"));
        QVERIFY(camera->property("isCameraPermissionPresented").toBool());
        QVERIFY(!app.navigation()->isCameraPermissionPresented());
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = findIn(camera, "cameraPermissionOverlay")->findChild<ScreenHost *>()->screen()));
        QQuickItem *panel = findIn(card, "permissionPanel");
        QTRY_COMPARE(panel->mapToScene(QPointF(0, panel->height())).y(), app.window()->height() - 6.0);
        QVERIFY(UserInput::waitForDrawn(app.window()));
        QVERIFY(app.snapshot("attachment-permission-card@" + ratioOf(app)));
        QVERIFY(materialShowsBlurred(app, panel, findIn(camera, "shutterButton")));
        click(app, findIn(card, "permissionCloseButton"));
        QVERIFY(!camera->property("isCameraPermissionPresented").toBool());
        // The camera stays open behind it.
        QVERIFY(findIn(tutor, "attachmentCover")->property("screen").value<QQuickItem *>());
    }

    void snapshots_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << "dark";
        QTest::newRow("light") << "light";
    }
    // The scan tab as drawn inside the root view, at this run's pixel ratio;
    // ratio 2 runs in a child process of this test, with the other snapshots.
    void snapshots()
    {
        QFETCH(QString, theme);
        AppHarness app;
        QQuickItem *scan = launchToScanTab(app, theme);
        QVERIFY(scan);
        const QString ratio = ratioOf(app);
        QVERIFY(app.camera().pushFrame(testPhoto(720, 1280)));
        QTRY_VERIFY(!scanModelOf(scan)->cameraImage().isNull());
        QVERIFY(UserInput::waitForStill(app.window()));
        QVERIFY(app.snapshot("scan-frame-" + theme + "@" + ratio));
        takePhoto(app, scan, testPhoto(900, 1600));
        QVERIFY(UserInput::waitForStill(app.window()));
        QVERIFY(app.snapshot("scan-crop-" + theme + "@" + ratio));
    }

    void snapshotsAtRatio2()
    {
        if (RatioTwoRun::isThisRun())
            QSKIP("This is the ratio-2 run");
        const std::optional<QByteArray> failure = RatioTwoRun::failure(
            {"snapshots", "withoutACameraTheLibraryStillWorks", "refusedAccessShowsThePermissionCard",
             "attachmentCameraShowsItsOwnPermissionCard", "libraryListsFoldersAndImages"});
        QVERIFY2(!failure, failure ? failure->constData() : "");
        QVERIFY(QFile::exists(QStringLiteral(VARLO_TEST_OUTPUT_DIR "/scan-crop-light@2.png")));
    }
};

QTEST_MAIN(TestScanScreens)

} // namespace tst_ScanScreens

#include "tst_ScanScreens.moc"
