/*
 * Runs a helper program as a child process with HOME and its XDG config, data and cache folders
 * inside a temporary directory, so its store and records stay apart. Call setEnvironment and
 * limitFileSize before startUntilReady, which applies them and then waits for "ready". output()
 * adds stdout to m_output, which the ready check reads. Stop the child with end() and then
 * waitForEnd(). records() reads the app's JSON-lines files from the data folder.
 */
#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTest>

#include <csignal>

ChildProcess::ChildProcess()
    : m_environment(QProcessEnvironment::systemEnvironment())
{
    // These variables only name paths inside m_home; nothing here creates the folders.
    m_environment.insert("HOME", m_home.path());
    m_environment.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
    m_environment.insert("XDG_DATA_HOME", m_home.filePath("data"));
    m_environment.insert("XDG_CACHE_HOME", m_home.filePath("cache"));
}

ChildProcess::~ChildProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QString ChildProcess::homePath(const QString &relative) const
{
    return m_home.filePath(relative);
}

QString ChildProcess::dataFolder() const
{
    return QDir(m_home.filePath("data")).filePath("Varlo/Varlo");
}

QList<QJsonObject> ChildProcess::records(const QString &fileName) const
{
    QList<QJsonObject> records;
    QFile file(QDir(dataFolder()).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return records;
    // Each line is parsed separately, and a line that is not a JSON object adds an empty object. A
    // missing file gives an empty list.
    while (!file.atEnd())
        records << QJsonDocument::fromJson(file.readLine()).object();
    return records;
}

QStringList ChildProcess::identifiedProperties() const
{
    QStringList properties;
    for (const QJsonObject &event : records("amplitude.jsonl")) {
        // Keys from every identify event are appended in order, with repeats kept.
        if (event.value("event_type").toString() == "$identify")
            properties << event.value("user_properties").toObject().value("$set").toObject().keys();
    }
    return properties;
}

void ChildProcess::setEnvironment(const QString &name, const QString &value)
{
    m_environment.insert(name, value);
}

bool ChildProcess::startUntilReady(const QString &tool, const QStringList &arguments)
{
    m_process.setProcessEnvironment(m_environment);
    // Stderr goes straight to the test's stderr; only stdout is captured for the ready check.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString program = QCoreApplication::applicationDirPath() + "/" + tool;
    if (m_fileSizeLimit)
        // prlimit runs the program in its own place: the process is the program's.
        m_process.start("prlimit", QStringList{"--fsize=" + QString::number(*m_fileSizeLimit), "--", program} + arguments);
    else
        m_process.start(program, arguments);
    if (!m_process.waitForStarted())
        return false;
    const bool answered = QTest::qWaitFor([&] {
        // Calls output() so stdout is drained while waiting; the wait also ends early if the child
        // exits.
        return output().contains("ready\n") || m_process.state() == QProcess::NotRunning;
    }, 60000);
    // A child that printed "ready" and then exited still counts as a failure.
    return answered && m_output.contains("ready\n") && m_process.state() == QProcess::Running;
}

QByteArray ChildProcess::output()
{
    m_output += m_process.readAllStandardOutput();
    return m_output;
}

void ChildProcess::end(const QString &how)
{
    // "close" and "quit key" go to the child's stdin as lines. Any other text sends a signal:
    // SIGINT for "SIGINT", and SIGTERM for anything else.
    if (how == "close" || how == "quit key")
        m_process.write(how.toUtf8() + "\n");
    else
        ::kill(pid_t(m_process.processId()), how == "SIGINT" ? SIGINT : SIGTERM);
}

bool ChildProcess::waitForEnd()
{
    if (QTest::qWaitFor([this] { return m_process.state() == QProcess::NotRunning; }, 60000))
        return true;
    // After a minute with no exit, the child is killed and the call reports false.
    m_process.kill();
    m_process.waitForFinished();
    return false;
}
