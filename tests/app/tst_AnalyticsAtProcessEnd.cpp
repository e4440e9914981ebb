/*
 * Runs a helper executable that logs numbered events into a given folder, ends it with a signal,
 * and reads the uploaded events back from that folder's amplitude.jsonl. A killed run must leave
 * some events un-uploaded, and a terminated or interrupted run must upload all 40. A second run on
 * the same folder that logs nothing new must then complete the set exactly, in order and with no
 * duplicates.
 */
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace tst_AnalyticsAtProcessEnd {

constexpr int eventCount = 40; // a batch of 30 uploads at once; the rest wait

struct Ending
{
    QProcess::ExitStatus status;
    int exitCode;
};

// Runs the child until it is ready, then ends it with `signal`.
Ending runAndEnd(const QString &folder, int events, int signal)
{
    QProcess child;
    child.start(QCoreApplication::applicationDirPath() + "/AnalyticsChild", {folder, QString::number(events)});
    // The -1 and -2 codes, paired with CrashExit, make any later NormalExit comparison fail and
    // tell the two setup failures apart.
    if (!child.waitForStarted())
        return {QProcess::CrashExit, -1};
    QByteArray output;
    const bool ready = QTest::qWaitFor([&] {
        output += child.readAllStandardOutput();
        return output.contains("ready\n") || child.state() == QProcess::NotRunning;
    }, 30000);
    // All events must have been logged before the signal is sent. Otherwise a missing upload could
    // come from an event that was never made rather than one lost at the end.
    if (!ready || child.state() != QProcess::Running || output.count("logged\n") != events)
        return {QProcess::CrashExit, -2};
    ::kill(pid_t(child.processId()), signal);
    child.waitForFinished(30000);
    return {child.exitStatus(), child.exitCode()};
}

QList<int> uploadedIndexes(const QString &folder)
{
    QList<int> indexes;
    QFile file(QDir(folder).filePath("amplitude.jsonl"));
    if (!file.open(QIODevice::ReadOnly))
        return indexes;
    while (!file.atEnd()) {
        const QJsonObject event = QJsonDocument::fromJson(file.readLine()).object();
        if (event.value("event_type").toString() == "child_event")
            indexes << event.value("event_properties").toObject().value("index").toString().toInt();
    }
    return indexes;
}

class TestAnalyticsAtProcessEnd : public QObject
{
    Q_OBJECT
private slots:
    void noEventIsLostWhenTheAppIsEnded_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("endsNormally");
        QTest::newRow("killed") << int(SIGKILL) << false;
        QTest::newRow("terminated") << int(SIGTERM) << true;
        QTest::newRow("interrupted") << int(SIGINT) << true;
    }

    void noEventIsLostWhenTheAppIsEnded()
    {
        QFETCH(int, signal);
        QFETCH(bool, endsNormally);
        QTemporaryDir folder;

        const Ending first = runAndEnd(folder.path(), eventCount, signal);
        QList<int> every;
        for (int index = 0; index < eventCount; ++index)
            every << index;
        if (endsNormally) {
            // The normal shutdown uploads what waits.
            QCOMPARE(first.status, QProcess::NormalExit);
            QCOMPARE(first.exitCode, 0);
            QCOMPARE(uploadedIndexes(folder.path()), every);
        } else {
            QCOMPARE(first.status, QProcess::CrashExit);
            // Some were still waiting for their batch.
            QVERIFY(uploadedIndexes(folder.path()).size() < eventCount);
        }

        // The next start uploads what the last one left, and only that.
        const Ending next = runAndEnd(folder.path(), 0, SIGTERM);
        QCOMPARE(next.status, QProcess::NormalExit);
        QCOMPARE(uploadedIndexes(folder.path()), every);
    }
};

QTEST_GUILESS_MAIN(TestAnalyticsAtProcessEnd)

} // namespace tst_AnalyticsAtProcessEnd

#include "tst_AnalyticsAtProcessEnd.moc"
