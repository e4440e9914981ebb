#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// A helper program of tests/support/tools run as a child process in a home
// folder of its own, until it says "ready"; then ended as the system or the
// student ends the app.
class ChildProcess
{
public:
    ChildProcess();
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // A path inside the child's home folder.
    QString homePath(const QString &relative) const;
    // Where the app keeps its store and its records.
    QString dataFolder() const;
    // The records of one JSON-lines file the app wrote there.
    QList<QJsonObject> records(const QString &fileName) const;
    // The user properties the app's analytics sent by its identify events.
    QStringList identifiedProperties() const;
    void setEnvironment(const QString &name, const QString &value);
    // Starts the program under this file-size limit in bytes (prlimit --fsize),
    // as a shell or a service manager may set one.
    void limitFileSize(qint64 bytes) { m_fileSizeLimit = bytes; }

    // True once the program printed "ready" within a minute and still runs.
    bool startUntilReady(const QString &tool, const QStringList &arguments = {});
    // All the program printed on its standard output so far.
    QByteArray output();
    // "SIGTERM", "SIGINT", "close": the window closed as the student closes
    // it, or "quit key": the platform's Quit key pressed in the window.
    void end(const QString &how);
    // True when it ended within a minute; a hung one is killed.
    bool waitForEnd();
    const QProcess &process() const { return m_process; }

private:
    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
    QProcess m_process;
    QByteArray m_output;
    std::optional<qint64> m_fileSizeLimit;
};
