#include "common/KeyValueStore.h"
#include "platform/FunctionsConfiguration.h"
#include "services/DataStore/CoreDataContainer.h"
#include "support/AwaitWrite.h"
#include "support/ChildProcess.h"
#include "support/FakeCloudFunction.h"
#include "support/StoredConversations.h"

#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace tst_FileSizeLimit {

const QStringList storedIds{QStringLiteral("algebra"), QStringLiteral("biology"), QStringLiteral("chemistry")};

// Three chats, each a question and a long answer, so the store is larger
// than the shared-memory index SQLite keeps beside it.
bool storeChats(const QString &path)
{
    CoreDataContainer store(false, path);
    const QString answer = QStringLiteral("A worked step, with the reason for it. ").repeated(400);
    for (qsizetype index = 0; index < storedIds.size(); ++index) {
        const QString &id = storedIds.at(index);
        const ConversationStorageModel conversation{id, QDateTime::currentDateTime().addSecs(-60 * (index + 1)), id,
                                                    ConversationStorageModel::PromptType::tutor};
        if (!storeConversation(store, conversation))
            return false;
        const MessageStorageModel answerRow{id + QStringLiteral("-answer"), 1,
                                            MessageStorageModel::Contetn::assistant(answer)};
        if (awaitWrite([&](QObject *context, DataStore::Completion done) {
                store.saveMessages({answerRow}, id, context, done);
            }))
            return false;
    }
    return true;
}

const QString themeKey = QStringLiteral("aiChat.settings.appearancePreference.preferredTheme");

// A returning student's settings, where the app keeps them.
QString plantSettings(const ChildProcess &child)
{
    const QString path = child.homePath("config/Varlo/Varlo/preferences.json");
    KeyValueStore settings(path);
    settings.set(true, QStringLiteral("launchedBefore"));
    settings.set(QStringLiteral(VARLO_SHORT_VERSION), QStringLiteral("whatsNewVersion"));
    settings.set(QStringLiteral("light"), themeKey);
    settings.waitForWrites();
    return path;
}

// Whether the process has its own handler for the signal in place.
bool catches(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

QStringList recordedDomains(const ChildProcess &child)
{
    QStringList domains;
    for (const QJsonObject &record : child.records("crashlytics.jsonl"))
        if (record.value("type").toString() == "error")
            domains << record.value("domain").toString();
    return domains;
}

// Under a file-size limit a write past it fails instead of ending the app:
// the store takes its error road, the history stays shown, a new question
// is still answered, and the app ends in good order with its stored chats
// and its settings.
class TestFileSizeLimit : public QObject
{
    Q_OBJECT
private slots:
    // The app itself, its standard error a file no write may grow: the
    // application object's making already writes to it, before any handler of
    // the app's is in place. The app starts and ends in good order.
    void theAppStartsWithItsOutputPastTheLimit()
    {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.insert(variable, home.path());
        // Loading the platform plugin then says which plugins it looks at.
        environment.insert("QT_DEBUG_PLUGINS", "1");
        QProcess app;
        app.setProcessEnvironment(environment);
        app.setStandardErrorFile(home.filePath("errors.log"));
        app.start("prlimit", {"--fsize=0", "--", VARLO_APP_PROGRAM});
        QVERIFY(app.waitForStarted());
        QVERIFY2(QTest::qWaitFor([&] { return app.state() == QProcess::NotRunning || catches(app.processId(), SIGTERM); },
                                 60000),
                 "The app never set up its end");
        QVERIFY2(app.state() == QProcess::Running,
                 qPrintable(QStringLiteral("The app ended as it started, by signal %1").arg(app.exitCode())));

        ::kill(pid_t(app.processId()), SIGTERM);
        QVERIFY(app.waitForFinished(60000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        QCOMPARE(QFileInfo(home.filePath("errors.log")).size(), 0);
    }

    void theAppRunsOnUnderAFileSizeLimit_data()
    {
        QTest::addColumn<bool>("aboveTheStore");
        QTest::newRow("no file may grow") << false;
        QTest::newRow("just above the store's size") << true;
    }

    void theAppRunsOnUnderAFileSizeLimit()
    {
        QFETCH(bool, aboveTheStore);
        ChildProcess child;
        const QString path = QDir(child.dataFolder()).filePath("VarloAI.sqlite");
        QVERIFY(storeChats(path));
        const QStringList stored = storedConversationsIn(path);
        QCOMPARE(stored.size(), storedIds.size());
        const qint64 storeSize = QFileInfo(path).size();
        QVERIFY(storeSize > 32 * 1024);

        FakeCloudFunction fake;
        QVERIFY(fake.start());
        const FunctionsConfiguration shipped = FunctionsConfiguration::fromAppResources();
        fake.serveProject(shipped.projectId, shipped.region);
        // An answer larger than the store, so that writing it goes past the limit.
        fake.enqueue(FakeReply::answer(QStringLiteral("The area is pi times the radius squared. ")
                                           .repeated(int(storeSize / 40) + 1)));
        fake.setDefaultReply(FakeReply::answer(QString::fromUtf8(
            QJsonDocument(QJsonObject{{"title", "Circles"}, {"category", "math"}}).toJson())));
        child.setEnvironment(FunctionsConfiguration::emulatorHostVariable, fake.emulatorHost());

        const QString settingsPath = plantSettings(child);

        child.limitFileSize(aboveTheStore ? storeSize + 1 : 0);
        QVERIFY(child.startUntilReady("FileSizeLimitChild", storedIds));
        QVERIFY(fake.requests().size() >= 1);
        if (aboveTheStore)
            QTRY_VERIFY(recordedDomains(child).contains("SQLite"));

        child.end("SIGTERM");
        QVERIFY2(child.waitForEnd(), "The app did not end");
        QCOMPARE(child.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.process().exitCode(), 0);
        // What was stored is kept whole; the store reads again once it may grow.
        const QStringList after = storedConversationsIn(path);
        for (const QString &conversation : stored)
            QVERIFY2(after.contains(conversation), qPrintable(after.join(", ")));
        // The settings too: the next launch is a returning student's, in the chosen theme.
        const KeyValueStore settings(settingsPath);
        QCOMPARE(settings.object(QStringLiteral("launchedBefore")), KeyValueStore::Value(true));
        QCOMPARE(settings.object(themeKey), KeyValueStore::Value(QStringLiteral("light")));
    }
};

QTEST_MAIN(TestFileSizeLimit)

} // namespace tst_FileSizeLimit

#include "tst_FileSizeLimit.moc"
