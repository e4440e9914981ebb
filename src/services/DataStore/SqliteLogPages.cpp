#include "services/DataStore/SqliteLogPages.h"

#include "services/DataStore/SqliteFileLayout.h"

#include <QtEndian>

// The log starts with a 32-byte header: magic, format version, page size,
// checkpoint sequence, two salts and the checksum of the first 24 bytes.
// Each frame is a 24-byte header (page number, the database's size after a
// committing frame or 0, the two salts, the running checksum) and the page.

namespace {

constexpr qint64 headerSize = 32;
constexpr qint64 frameHeaderSize = 24;
constexpr quint32 magic = 0x377f0682; // the low bit set: checksums read big-endian words
constexpr quint32 formatVersion = 3007000;

quint32 word(const uchar *bytes)
{
    return SqliteFileLayout::bigEndian(bytes, 4);
}

// SQLite's running checksum over `size` bytes (a multiple of 8), from `sum`.
void addChecksum(const uchar *bytes, qint64 size, bool bigEndianWords, quint32 sum[2])
{
    for (qint64 offset = 0; offset + 8 <= size; offset += 8) {
        quint32 first = word(bytes + offset);
        quint32 second = word(bytes + offset + 4);
        if (!bigEndianWords) {
            first = qbswap(first);
            second = qbswap(second);
        }
        sum[0] += first + sum[1];
        sum[1] += second + sum[0];
    }
}

} // namespace

SqliteLogPages SqliteLogPages::of(const uchar *data, qint64 size)
{
    SqliteLogPages log;
    if (!data || size < headerSize || (word(data) & ~1u) != magic || word(data + 4) != formatVersion)
        return log;
    const bool bigEndianWords = word(data) & 1;
    const qint64 pageSize = word(data + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return log;
    quint32 sum[2] = {0, 0};
    addChecksum(data, 24, bigEndianWords, sum);
    if (sum[0] != word(data + 24) || sum[1] != word(data + 28))
        return log;
    log.pageSize = pageSize;

    // Frames after the last commit belong to a transaction that never finished.
    QHash<quint32, const uchar *> uncommitted;
    for (qint64 frame = headerSize; frame + frameHeaderSize + pageSize <= size; frame += frameHeaderSize + pageSize) {
        const uchar *header = data + frame;
        const quint32 page = word(header);
        if (page == 0 || word(header + 8) != word(data + 16) || word(header + 12) != word(data + 20))
            break;
        addChecksum(header, 8, bigEndianWords, sum);
        addChecksum(header + frameHeaderSize, pageSize, bigEndianWords, sum);
        if (sum[0] != word(header + 16) || sum[1] != word(header + 20))
            break;
        uncommitted.insert(page, header + frameHeaderSize);
        if (const quint32 databasePages = word(header + 4)) {
            log.databasePages = databasePages;
            log.pages.insert(uncommitted);
            uncommitted.clear();
        }
    }
    // A log that never committed holds nothing of the database.
    return log.databasePages > 0 ? log : SqliteLogPages();
}
