/*
 * Tests a client that queues tracked events and identify calls, keeps each waiting record in a
 * pending JSON-lines file, and appends a whole batch to an uploaded JSON-lines file. An upload
 * happens once the batch is full, the interval passes, flush is called or the client is destroyed.
 * init points JsonLinesFile at a temporary folder and cleanup removes both files, so each test
 * starts with nothing pending and nothing uploaded. readLines turns either file back into objects
 * for the checks.
 */
#include "platform/RecordingAmplitudeClient.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

namespace tst_RecordingAmplitudeClient {

using namespace std::chrono_literals;

// Parses each line as a JSON object. A missing file gives an empty list, and a line that is not a
// JSON object gives an empty object rather than being skipped.
QList<QJsonObject> readLines(const QString &path)
{
    QList<QJsonObject> records;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd())
            records.append(QJsonDocument::fromJson(file.readLine()).object());
    }
    return records;
}

// Leaves the first configuration field empty and sets the batch size and upload interval. For
// example, batchesOf(30, 1h) uploads only once 30 records wait, since the hour never passes during
// a test.
AmplitudeClient::Configuration batchesOf(int size, std::chrono::milliseconds interval)
{
    return AmplitudeClient::Configuration{QString(), size, interval};
}

class TestRecordingAmplitudeClient : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_directory.isValid());
        // Set before any client is built, so the clients' files land in the temporary folder.
        JsonLinesFile::setDirectory(m_directory.path());
    }
    void cleanup()
    {
        // The folder lives as long as the test object, so the two files are deleted here to keep
        // one test's records out of the next.
        JsonLinesFile::setDirectory(QString());
        QFile::remove(m_directory.filePath(QStringLiteral("amplitude.jsonl")));
        QFile::remove(m_directory.filePath(QStringLiteral("amplitude-pending.jsonl")));
    }

    void uploadsAsSoonAsTheBatchIsFull()
    {
        RecordingAmplitudeClient client(batchesOf(30, 1h));
        const QString path = client.file().path();
        // 29 records stay one short of the batch of 30, so nothing is uploaded yet.
        for (int i = 0; i < 29; ++i)
            client.track(QStringLiteral("event_%1").arg(i), std::nullopt);
        QVERIFY(readLines(path).isEmpty());

        // The identify is the thirtieth record. It fills the batch and uploads it at once, last in
        // order after the 29 events.
        client.identifySet(QStringLiteral("preferred_theme"), QStringLiteral("dark"));
        const QList<QJsonObject> uploaded = readLines(path);
        QCOMPARE(uploaded.size(), 30);
        QCOMPARE(uploaded.first().value("event_type").toString(), QStringLiteral("event_0"));
        QCOMPARE(uploaded.last().value("event_type").toString(), QStringLiteral("$identify"));

        // A new record starts the next batch, and the uploaded file keeps its 30 lines.
        client.track(QStringLiteral("after"), std::nullopt);
        QCOMPARE(readLines(path).size(), 30);
    }

    void uploadsAWaitingEventWhenTheIntervalPasses()
    {
        // A batch of 30 never fills here, so only the 50 ms interval can upload the single event;
        // QTRY polls until it appears.
        RecordingAmplitudeClient client(batchesOf(30, 50ms));
        client.track(QStringLiteral("history_screen_shown"), std::nullopt);
        QTRY_COMPARE(readLines(client.file().path()).size(), 1);
    }

    void firstUseFromAnotherThreadStillUploadsOnTime()
    {
        std::unique_ptr<RecordingAmplitudeClient> client;
        // The client is built on a worker thread that ends at once. The check below requires it to
        // belong to the main thread anyway, so its interval can still fire after the worker is
        // gone.
        std::unique_ptr<QThread> worker(QThread::create([&client] {
            client = std::make_unique<RecordingAmplitudeClient>(batchesOf(30, 50ms));
            client->track(QStringLiteral("from_worker"), std::nullopt);
        }));
        worker->start();
        // Waits up to five seconds for the worker to finish before client is read.
        QVERIFY(worker->wait(5000));
        QCOMPARE(client->thread(), QCoreApplication::instance()->thread());
        QTRY_COMPARE(readLines(client->file().path()).size(), 1);
    }

    void recordsEventsAndIdentifiesInTheServiceShape()
    {
        RecordingAmplitudeClient client(batchesOf(30, 1h));
        client.track(QStringLiteral("plain"), std::nullopt);
        // An empty property map must still be written as an empty event_properties object. nullopt
        // writes none at all.
        client.track(QStringLiteral("empty"), QMap<QString, QString>{});
        client.track(QStringLiteral("scanned_text_inserted"), QMap<QString, QString>{{"source", "camera"}});
        // Identifies go out as user_properties holding a $set object, not as event_properties.
        client.identifySet(QStringLiteral("body_font_size"), QStringLiteral("17"));
        // flush uploads all four records although the batch of 30 is not full.
        client.flush();

        const QList<QJsonObject> uploaded = readLines(client.file().path());
        QCOMPARE(uploaded.size(), 4);
        QVERIFY(!uploaded[0].contains("event_properties"));
        QCOMPARE(uploaded[1].value("event_properties").toObject(), QJsonObject());
        QCOMPARE(uploaded[2].value("event_properties").toObject(), QJsonObject({{"source", "camera"}}));
        QCOMPARE(uploaded[3].value("user_properties").toObject(),
                 QJsonObject({{"$set", QJsonObject({{"body_font_size", "17"}})}}));
    }

    void waitingEventsAreKeptOnDiskUntilTheirBatchIsUploaded()
    {
        // With a batch of 3, the first two records wait in the pending file. The third fills the
        // batch, uploads all three and empties the pending file.
        RecordingAmplitudeClient client(batchesOf(3, 1h));
        const QString pending = client.pendingFile().path();
        client.track(QStringLiteral("first"), std::nullopt);
        client.identifySet(QStringLiteral("preferred_theme"), QStringLiteral("dark"));
        QCOMPARE(readLines(pending).size(), 2);
        QVERIFY(readLines(client.file().path()).isEmpty());

        client.track(QStringLiteral("third"), std::nullopt);
        QCOMPARE(readLines(client.file().path()).size(), 3);
        QVERIFY(readLines(pending).isEmpty());
    }

    void aNewClientUploadsWhatAnEarlierProcessLeftWaiting()
    {
        // Writes two whole lines and a cut one into the pending file before any client exists, as
        // a process killed mid-write would leave them.
        const JsonLinesFile pending(QStringLiteral("amplitude-pending.jsonl"));
        pending.append({QJsonObject{{"event_type", "left_behind"}}, QJsonObject{{"event_type", "also_left"}}});
        QFile file(pending.path());
        QVERIFY(file.open(QIODevice::Append));
        file.write("{\"event_type\": \"cut sh"); // the kill came mid-line
        file.close();

        // The new client must take the two whole leftovers, skip the cut line and put its own
        // event after them.
        RecordingAmplitudeClient client(batchesOf(30, 1h));
        client.track(QStringLiteral("new"), std::nullopt);
        // Kept on a line of its own, past the cut line, should this process be killed too.
        QStringList waiting;
        for (const QJsonObject &event : pending.read())
            waiting << event.value("event_type").toString();
        QCOMPARE(waiting, QStringList({"left_behind", "also_left", "new"}));
        client.flush();
        QStringList uploaded;
        for (const QJsonObject &event : readLines(client.file().path()))
            uploaded << event.value("event_type").toString();
        QCOMPARE(uploaded, QStringList({"left_behind", "also_left", "new"}));
        // Uploading the leftovers also empties the pending file.
        QVERIFY(readLines(pending.path()).isEmpty());
    }

    void anEventNotKeptOnDiskIsKeptWithTheNext()
    {
        RecordingAmplitudeClient client(batchesOf(30, 1h));
        const QString pending = client.pendingFile().path();
        client.track(QStringLiteral("first"), std::nullopt);
        // A folder in the file's place: the next write fails.
        QVERIFY(QFile::remove(pending));
        QVERIFY(QDir().mkdir(pending));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot record to .*amplitude-pending.jsonl"));
        client.track(QStringLiteral("second"), std::nullopt);
        // With the folder gone, the third append must also write the second event that failed
        // earlier.
        QVERIFY(QDir().rmdir(pending));

        client.track(QStringLiteral("third"), std::nullopt);
        QStringList waiting;
        for (const QJsonObject &event : client.pendingFile().read())
            waiting << event.value("event_type").toString();
        QCOMPARE(waiting, QStringList({"second", "third"}));
    }

    void destroyingUploadsWhatIsQueued()
    {
        QString path;
        {
            // Destroying the client with one event queued and an hour left on the interval must
            // still upload it.
            RecordingAmplitudeClient client(batchesOf(30, 1h));
            path = client.file().path();
            client.track(QStringLiteral("last_words"), std::nullopt);
        }
        QCOMPARE(readLines(path).size(), 1);
    }

private:
    // Created once for the whole test object, so its path stays valid in every test.
    QTemporaryDir m_directory;
};

QTEST_GUILESS_MAIN(TestRecordingAmplitudeClient)

} // namespace tst_RecordingAmplitudeClient

#include "tst_RecordingAmplitudeClient.moc"
