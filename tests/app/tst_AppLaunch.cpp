#include "app/AppLaunch.h"
#include "formulo/RenderingWorker.h"
#include "support/HostedServiceRecords.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTest>

#include <tuple>

namespace tst_AppLaunch {

QList<QQuickItem *> textsUnder(QQuickItem *item)
{
    QList<QQuickItem *> texts;
    for (QQuickItem *child : item->childItems()) {
        if (child->inherits("QQuickText"))
            texts.append(child);
        texts.append(textsUnder(child));
    }
    return texts;
}

// The owner's, the group's and the others' bits (the "user" bits repeat the owner's).
QFileDevice::Permissions ownerAndOthers(const QString &path)
{
    return QFile::permissions(path) & QFileDevice::Permissions(0x7077);
}

// The app's own launch, as main() runs it: the font and icon are installed
// after the window exists, yet before any screen with text is made.
class TestAppLaunch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void screensUseTheUiFontAndTheLaunchReportsItsSize()
    {
        HostedServiceRecords records;
        AppLaunch launch;
        QVERIFY(launch.start());
        QQuickWindow *window = launch.window();
        QVERIFY(window);
        auto *layers = window->findChild<QQuickItem *>(QStringLiteral("rootLayers"));
        QVERIFY(layers);
        QTRY_VERIFY_WITH_TIMEOUT(!textsUnder(layers).isEmpty(), 10000);
        for (QQuickItem *text : textsUnder(layers)) {
            const QFont font = text->property("font").value<QFont>();
            QCOMPARE(font.family(), QStringLiteral("Inter"));
        }
        QVERIFY(!QGuiApplication::windowIcon().isNull());

        // Reported while launching, before that font was installed: the
        // size body text is drawn at all the same.
        QString bodyFontSize;
        for (const QJsonObject &record : records.firebaseAnalytics()) {
            if (record.value("name").toString() == QLatin1String("body_font_size"))
                bodyFontSize = record.value("value").toString();
        }
        QCOMPARE(bodyFontSize, QString::number(QGuiApplication::font().pixelSize()));
        QCOMPARE(bodyFontSize, QStringLiteral("17"));
    }

    // The converter's warm-up takes a core of its own: not while the splash
    // shows or fades out over the first screen, and as soon as it has gone.
    void theConverterWarmsUpOnceTheSplashHasFaded()
    {
        QThreadPool &worker = Formulo::RenderingWorker::pool();
        QVERIFY(worker.waitForDone(60000));
        AppLaunch launch;
        QVERIFY(launch.start());
        auto *splash = launch.window()->findChild<QQuickItem *>(QStringLiteral("splash"));
        QVERIFY(splash);
        QSignalSpy frames(launch.window(), &QQuickWindow::frameSwapped);
        QDeadlineTimer deadline(20000);
        while (splash->isVisible() && !deadline.hasExpired()) {
            QCOMPARE(worker.activeThreadCount(), 0);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QVERIFY(!splash->isVisible());
        QVERIFY2(frames.count() >= 3, "the splash's fade was drawn");
        // Making the converter alone takes far longer than this turn of the loop.
        QCOMPARE(worker.activeThreadCount(), 1);
        QVERIFY(worker.waitForDone(60000));
    }

    // What an earlier version left readable by every local user is narrowed at
    // start, and what the launch makes is the owner's alone.
    void theAppsFilesAreTheOwnersAlone()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Varlo"));
        QCoreApplication::setApplicationName(QStringLiteral("Varlo"));
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        const QString corruptCopy = data + QStringLiteral("/VarloAI.corrupt-20240101-000000-000.sqlite");
        const QString preferences = config + QStringLiteral("/preferences.json");
        const auto everyoneReads = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                   | QFileDevice::ReadOther;
        const auto everyoneEnters = everyoneReads | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                    | QFileDevice::ExeOther;
        for (const auto &[folder, file, content] : {std::tuple{data, corruptCopy, QByteArray("old")},
                                                    std::tuple{config, preferences, QByteArray("{}")}}) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, everyoneEnters));
            QFile planted(file);
            QVERIFY(planted.open(QIODevice::WriteOnly));
            planted.write(content);
            QVERIFY(planted.setPermissions(everyoneReads));
        }

        {
            AppLaunch launch;
            QVERIFY(launch.start());
            QTRY_VERIFY(QFile::exists(data + QStringLiteral("/VarloAI.sqlite-wal")));
            for (const QString &folder : {data, config}) {
                QCOMPARE(ownerAndOthers(folder), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                for (const QString &file : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                    QCOMPARE(ownerAndOthers(folder + QLatin1Char('/') + file), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            }
        }
        QFile::remove(corruptCopy);
    }
};

QTEST_MAIN(TestAppLaunch)

} // namespace tst_AppLaunch

#include "tst_AppLaunch.moc"
