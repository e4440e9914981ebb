/*
 * Serves one byte array exactly once through a sequential read-only device, keeping an offset that
 * never rewinds.
 */
#include "platform/ReadOnceBody.h"

#include <algorithm>
#include <cstring>

ReadOnceBody::ReadOnceBody(QByteArray data, QObject *parent) : QIODevice(parent), m_data(std::move(data))
{
    open(QIODevice::ReadOnly);
}

qint64 ReadOnceBody::bytesAvailable() const
{
    return m_data.size() - m_read + QIODevice::bytesAvailable();
}

qint64 ReadOnceBody::readData(char *data, qint64 maxSize)
{
    const qint64 count = std::min<qint64>(maxSize, m_data.size() - m_read);
    // Returns -1 once everything has been read, which marks the end; before that, 0 only for a
    // request of zero or fewer bytes.
    if (count <= 0)
        return m_read == m_data.size() ? -1 : 0;
    std::memcpy(data, m_data.constData() + m_read, size_t(count));
    m_read += count;
    return count;
}
