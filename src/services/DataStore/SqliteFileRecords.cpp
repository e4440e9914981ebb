#include "services/DataStore/SqliteFileRecords.h"

#include "services/DataStore/SqliteFileLayout.h"
#include "services/DataStore/SqliteLogPages.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

// The layout read here is SQLite's documented file format: a 100-byte header
// on page 1 (its freelist followed only where the header fits the pages),
// table b-tree leaf pages of type 0x0D whose cells hold a varint payload
// size, a varint rowid, the payload's local part and the first page of its
// overflow chain; index pages of type 0x0A (leaf) and 0x02 (interior, each
// cell led by its left child) whose cells hold the key's record the same
// way, without a rowid. Every offset and length read from the file is
// checked against the page or payload it points into before use.

namespace {

using SqliteFileRecords::Record;
using SqliteFileRecords::Value;

constexpr uchar tableLeafPage = 0x0d;
constexpr uchar indexLeafPage = 0x0a;
constexpr uchar indexInteriorPage = 0x02;
constexpr qint64 leafHeaderSize = 8;
constexpr qint64 interiorHeaderSize = 12;
// SQLite refuses longer values; a larger size read from a cell is garbage.
constexpr quint64 longestPayload = 1'000'000'000;

// Bytes from `data` up to, not including, `end`.
struct Span
{
    const uchar *data;
    qint64 end;
};

// The variable-length integer at `offset`, which moves past it; none when it runs past the end.
std::optional<quint64> varint(Span span, qint64 &offset)
{
    quint64 value = 0;
    for (int index = 0; index < 9; ++index) {
        if (offset < 0 || offset >= span.end)
            return std::nullopt;
        const uchar byte = span.data[offset++];
        if (index == 8)
            return (value << 8) | byte;
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80))
            return value;
    }
    return std::nullopt;
}

// The database's pages: the log's newest committed image of a page, else the file's own.
class DatabaseFile
{
public:
    DatabaseFile(const uchar *data, qint64 size, const SqliteLogPages &log) : m_data(data), m_log(log)
    {
        if (log.pageSize > 0) {
            const uchar *first = log.pages.value(1, size >= log.pageSize ? data : nullptr);
            m_layout = SqliteFileLayout::withPageSize(first, log.pageSize);
            m_filePages = quint32(std::min<qint64>(size / log.pageSize, 0xffffffff));
            m_pageCount = log.databasePages;
            return;
        }
        m_layout = SqliteFileLayout::of(data, size);
        // A page cut short at the file's end is as good as lost.
        if (m_layout.pageSize > 0)
            m_filePages = m_pageCount = quint32(std::min<qint64>(size / m_layout.pageSize, 0xffffffff));
    }

    quint32 pageCount() const { return m_layout.pageSize > 0 ? m_pageCount : 0; }
    qint64 usableSize() const { return m_layout.usableSize; }
    bool headerFits() const { return m_layout.headerFits; }
    // The whole page, or null when neither the log nor the file holds it.
    const uchar *page(quint32 number) const
    {
        if (number == 0 || number > pageCount())
            return nullptr;
        if (const uchar *logged = m_log.pages.value(number))
            return logged;
        if (number > m_filePages)
            return nullptr;
        return m_data + qint64(number - 1) * m_layout.pageSize;
    }

private:
    const uchar *m_data;
    const SqliteLogPages &m_log;
    SqliteFileLayout m_layout;
    quint32 m_filePages = 0;
    quint32 m_pageCount = 0;
};

// The freelist's trunk and leaf pages, as far as its trunks read.
QSet<quint32> freePages(const DatabaseFile &file)
{
    QSet<quint32> free;
    // A header that does not fit says nothing of the freelist either.
    if (!file.headerFits() || !file.page(1))
        return free;
    quint32 trunk = SqliteFileLayout::bigEndian(file.page(1) + 32, 4);
    const quint32 leavesPerTrunk = quint32(file.usableSize() / 4 - 2);
    while (!free.contains(trunk)) {
        const uchar *page = file.page(trunk);
        if (!page)
            break;
        free.insert(trunk);
        const quint32 leaves = SqliteFileLayout::bigEndian(page + 4, 4);
        if (leaves > leavesPerTrunk)
            break;
        for (quint32 leaf = 0; leaf < leaves; ++leaf)
            free.insert(SqliteFileLayout::bigEndian(page + 8 + 4 * leaf, 4));
        trunk = SqliteFileLayout::bigEndian(page, 4);
    }
    return free;
}

// How much of a payload of `size` bytes a cell holds itself.
qint64 localPayloadSize(quint64 size, qint64 usable, bool tableLeaf)
{
    const qint64 most = tableLeaf ? usable - 35 : (usable - 12) * 64 / 255 - 23;
    if (size <= quint64(most))
        return qint64(size);
    const qint64 least = (usable - 12) * 32 / 255 - 23;
    const qint64 sized = least + qint64((size - quint64(least)) % quint64(usable - 4));
    return sized <= most ? sized : least;
}

// The cell's payload that starts at `offset`, its overflow chain followed;
// none when any part lies outside the file or on a free page, or the chain
// does not end with the payload.
std::optional<QByteArray> payload(const DatabaseFile &file, const uchar *page, qint64 offset, quint64 size,
                                  bool tableLeaf, const QSet<quint32> &free)
{
    const qint64 usable = file.usableSize();
    if (size > longestPayload || size > quint64(file.pageCount()) * quint64(usable))
        return std::nullopt;
    const qint64 local = localPayloadSize(size, usable, tableLeaf);
    const bool overflows = quint64(local) < size;
    if (offset + local + (overflows ? 4 : 0) > usable)
        return std::nullopt;

    QByteArray bytes;
    bytes.reserve(qsizetype(size));
    bytes.append(reinterpret_cast<const char *>(page + offset), local);
    quint32 next = overflows ? SqliteFileLayout::bigEndian(page + offset + local, 4) : 0;
    QSet<quint32> chain;
    while (quint64(bytes.size()) < size) {
        const uchar *overflow = free.contains(next) || chain.contains(next) ? nullptr : file.page(next);
        if (!overflow)
            return std::nullopt;
        chain.insert(next);
        const qint64 taken = std::min<qint64>(qint64(size) - bytes.size(), usable - 4);
        bytes.append(reinterpret_cast<const char *>(overflow + 4), taken);
        next = SqliteFileLayout::bigEndian(overflow, 4);
    }
    // A chain that goes on past its payload was written over.
    if (next != 0)
        return std::nullopt;
    return bytes;
}

// The column of `serialType` whose value starts at `body`, which moves past it.
std::optional<Value> column(quint64 serialType, Span record, qint64 &body)
{
    static constexpr std::array<qint64, 7> integerSizes{0, 1, 2, 3, 4, 6, 8};
    Value value;
    if (serialType == 0)
        return value;
    if (serialType == 8 || serialType == 9) {
        value.type = Value::Type::integer;
        value.integer = qint64(serialType - 8);
        return value;
    }
    if (serialType == 10 || serialType == 11)
        return std::nullopt;
    const quint64 length = serialType <= 6 ? quint64(integerSizes.at(serialType))
                           : serialType == 7 ? 8
                                             : (serialType - 12) / 2;
    if (length > quint64(record.end - body))
        return std::nullopt;
    const qint64 size = qint64(length);
    const uchar *start = record.data + body;
    body += size;
    if (serialType <= 7) {
        quint64 bits = 0;
        for (qint64 index = 0; index < size; ++index)
            bits = (bits << 8) | start[index];
        if (serialType == 7) {
            value.type = Value::Type::real;
            std::memcpy(&value.real, &bits, sizeof bits);
        } else {
            // Big-endian two's complement of `size` bytes, widened with its sign.
            const int unused = int(64 - 8 * size);
            value.type = Value::Type::integer;
            value.integer = qint64(bits << unused) >> unused;
        }
        return value;
    }
    value.type = serialType % 2 == 0 ? Value::Type::blob : Value::Type::text;
    value.bytes = QByteArray(reinterpret_cast<const char *>(start), size);
    return value;
}

std::optional<QList<Value>> decodeRecord(const QByteArray &payload)
{
    const Span record{reinterpret_cast<const uchar *>(payload.constData()), payload.size()};
    qint64 offset = 0;
    const std::optional<quint64> headerSize = varint(record, offset);
    if (!headerSize || *headerSize < quint64(offset) || *headerSize > quint64(record.end))
        return std::nullopt;
    const Span header{record.data, qint64(*headerSize)};
    qint64 body = header.end;
    QList<Value> values;
    while (offset < header.end) {
        const std::optional<quint64> serialType = varint(header, offset);
        if (!serialType)
            return std::nullopt;
        std::optional<Value> value = column(*serialType, record, body);
        if (!value)
            return std::nullopt;
        values.append(std::move(*value));
    }
    return values;
}

// The records of a table leaf page, and the keys of an index page, leaf or
// interior: an index's interior cells hold keys of their own.
void readPage(const DatabaseFile &file, quint32 number, const QSet<quint32> &free, SqliteFileRecords::Records &read)
{
    const uchar *page = file.page(number);
    if (!page)
        return;
    const qint64 header = number == 1 ? SqliteFileLayout::fileHeaderSize : 0;
    const uchar type = page[header];
    const bool tableLeaf = type == tableLeafPage;
    if (!tableLeaf && type != indexLeafPage && type != indexInteriorPage)
        return;
    const qint64 cells = SqliteFileLayout::bigEndian(page + header + 3, 2);
    const qint64 pointers = header + (type == indexInteriorPage ? interiorHeaderSize : leafHeaderSize);
    const qint64 contentStart = pointers + 2 * cells;
    const Span usable{page, file.usableSize()};
    if (contentStart > usable.end)
        return;
    for (qint64 cell = 0; cell < cells; ++cell) {
        qint64 offset = SqliteFileLayout::bigEndian(page + pointers + 2 * cell, 2);
        if (offset < contentStart)
            continue;
        // An interior cell starts with its left child's page number.
        if (type == indexInteriorPage)
            offset += 4;
        const std::optional<quint64> size = varint(usable, offset);
        const std::optional<quint64> rowid = tableLeaf ? varint(usable, offset) : std::optional<quint64>(0);
        if (!size || !rowid)
            continue;
        const std::optional<QByteArray> bytes = payload(file, page, offset, *size, tableLeaf, free);
        if (!bytes)
            continue;
        std::optional<QList<Value>> values = decodeRecord(*bytes);
        if (!values)
            continue;
        if (tableLeaf)
            read.rows.append(Record{qint64(*rowid), std::move(*values)});
        else
            read.indexKeys.append(std::move(*values));
    }
}

} // namespace

namespace {

// The whole file mapped; empty when it is missing or empty.
class MappedFile
{
public:
    explicit MappedFile(const QString &path) : m_file(path)
    {
        if (m_file.open(QIODevice::ReadOnly) && m_file.size() > 0)
            m_data = m_file.map(0, m_file.size());
    }
    QByteArrayView bytes() const { return m_data ? QByteArrayView(m_data, m_file.size()) : QByteArrayView(); }

private:
    QFile m_file;
    const uchar *m_data = nullptr;
};

} // namespace

SqliteFileRecords::Records SqliteFileRecords::read(const QString &path)
{
    const MappedFile file(path);
    const MappedFile log(path + QStringLiteral("-wal"));
    return read(file.bytes(), log.bytes());
}

SqliteFileRecords::Records SqliteFileRecords::read(QByteArrayView bytes, QByteArrayView logBytes)
{
    const SqliteLogPages log =
        SqliteLogPages::of(reinterpret_cast<const uchar *>(logBytes.data()), logBytes.size());
    const DatabaseFile file(reinterpret_cast<const uchar *>(bytes.data()), bytes.size(), log);
    Records read;
    const QSet<quint32> free = freePages(file);
    for (quint32 number = 1; number <= file.pageCount(); ++number) {
        if (!free.contains(number))
            readPage(file, number, free, read);
    }
    return read;
}
