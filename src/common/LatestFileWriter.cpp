#include "common/LatestFileWriter.h"

#include "platform/PrivateFiles.h"

#include <QFileInfo>
#include <QSaveFile>

LatestFileWriter::LatestFileWriter(QString filePath)
    : m_filePath(std::move(filePath))
{
}

LatestFileWriter::~LatestFileWriter()
{
    {
        std::lock_guard lock(m_mutex);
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
        if (!m_waiting)
            return;
        const QByteArray contents = std::move(*m_waiting);
        m_waiting.reset();
        m_writing = true;
        lock.unlock();
        write(contents);
        lock.lock();
        m_writing = false;
        m_changed.notify_all();
    }
}

void LatestFileWriter::write(const QByteArray &contents) const
{
    PrivateFiles::makeFolder(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("Cannot save %s: %s", qUtf8Printable(m_filePath), qUtf8Printable(file.errorString()));
        return;
    }
    // The file that takes the old one's place is owner-only from the start.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(contents);
    if (!file.commit())
        qWarning("Cannot save %s: %s", qUtf8Printable(m_filePath), qUtf8Printable(file.errorString()));
}
