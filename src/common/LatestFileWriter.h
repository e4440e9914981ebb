#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// Writes a file on a thread of its own, so a caller on the main thread never
// waits for the disk's sync. Only the newest contents matter: contents
// replaced before their turn are never written, and the file always ends
// with the last contents posted.
class LatestFileWriter
{
public:
    // Each write replaces the file atomically, owner-only; a failed one keeps
    // the last good file and is warned about and recorded.
    explicit LatestFileWriter(QString filePath);
    // Writes what is still waiting first.
    ~LatestFileWriter();

    LatestFileWriter(const LatestFileWriter &) = delete;
    LatestFileWriter &operator=(const LatestFileWriter &) = delete;

    void post(QByteArray contents);
    // Returns once everything posted so far is on disk (or has failed).
    void waitUntilWritten();

private:
    void run();
    void write(const QByteArray &contents) const;

    const QString m_filePath;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<QByteArray> m_waiting;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_thread;
};
