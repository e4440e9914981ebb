/*
 * Runs one background thread, started by the first post. The thread sleeps on m_changed until
 * contents are waiting or a stop is requested. post overwrites m_waiting, so only the newest
 * contents survive. The thread takes those contents and writes them with the lock released, so
 * posts can continue meanwhile. The same condition variable also wakes waitUntilWritten, which
 * waits until nothing is waiting and nothing is being written.
 */
#include "common/LatestFileWriter.h"

#include "common/Logger.h"
#include "platform/PrivateFiles.h"
#include "platform/WholeFile.h"

#include <QFileInfo>

LatestFileWriter::LatestFileWriter(QString filePath)
    : m_filePath(std::move(filePath))
{
}

LatestFileWriter::~LatestFileWriter()
{
    {
        std::lock_guard lock(m_mutex);
        // The flag is set under the lock so the thread cannot test its predicate and then miss the
        // wake-up.
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void LatestFileWriter::post(QByteArray contents)
{
    {
        std::lock_guard lock(m_mutex);
        m_waiting = std::move(contents);
        // Started on the first write: most stores are only read.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_changed.notify_all();
}

void LatestFileWriter::waitUntilWritten()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_waiting && !m_writing; });
}

void LatestFileWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_waiting || m_stopping; });
        // Contents still waiting are written even after a stop. The thread returns only once
        // nothing is left.
        if (!m_waiting)
            return;
        const QByteArray contents = std::move(*m_waiting);
        m_waiting.reset();
        // m_writing covers the moment when m_waiting is already empty but the file is not yet
        // written, so waitUntilWritten cannot return early.
        m_writing = true;
        lock.unlock();
        write(contents);
        lock.lock();
        m_writing = false;
        // Wakes callers of waitUntilWritten, and also this loop's own wait if new contents arrived
        // during the write.
        m_changed.notify_all();
    }
}

void LatestFileWriter::write(const QByteArray &contents) const
{
    PrivateFiles::makeFolder(QFileInfo(m_filePath).absolutePath());
    // The file that takes the old one's place is owner-only from the start.
    const std::optional<WholeFile::Failure> failure =
        WholeFile::replace(m_filePath, contents, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!failure)
        return;
    qWarning("Cannot save %s: %s", qUtf8Printable(m_filePath), qUtf8Printable(failure->reason));
    Logger::record(Logger::makeError(QStringLiteral("Could not save a file"),
                                     {{QStringLiteral("FileName"), QFileInfo(m_filePath).fileName()},
                                      {QStringLiteral("Reason"), failure->reason}}));
}
