#include "services/DataStore/SqliteFileLayout.h"

#include <array>

// A b-tree page starts with its type, the first freeblock, the cell count,
// the start of the cell content area and the count of fragmented bytes; an
// interior page adds its right child. The cell pointers follow. Page 1 holds
// all this after the file's 100-byte header.

namespace {

constexpr qint64 smallestPage = 512;
constexpr qint64 largestPage = 65536;
// SQLite never lets a page's fragments add up to more.
constexpr uchar mostFragmentedBytes = 60;

// Whether the `pageSize` bytes at `page` read as a b-tree page of that size,
// its header at `header`: every offset it holds points inside the page.
bool isTreePage(const uchar *page, qint64 header, qint64 pageSize)
{
    const uchar type = page[header];
    const bool interior = type == 0x02 || type == 0x05;
    if (!interior && type != 0x0a && type != 0x0d)
        return false;
    const qint64 firstFreeblock = SqliteFileLayout::bigEndian(page + header + 1, 2);
    const qint64 cells = SqliteFileLayout::bigEndian(page + header + 3, 2);
    const qint64 storedContentStart = SqliteFileLayout::bigEndian(page + header + 5, 2);
    const qint64 contentStart = storedContentStart == 0 ? largestPage : storedContentStart;
    const qint64 pointers = header + (interior ? 12 : 8);
    if (pointers + 2 * cells > contentStart || contentStart > pageSize || page[header + 7] > mostFragmentedBytes)
        return false;
    if (firstFreeblock != 0 && (firstFreeblock < contentStart || firstFreeblock > pageSize - 4))
        return false;
    for (qint64 cell = 0; cell < cells; ++cell) {
        const qint64 offset = SqliteFileLayout::bigEndian(page + pointers + 2 * cell, 2);
        if (offset < contentStart || offset >= pageSize)
            return false;
    }
    return true;
}

// How many of the file's whole pages of `pageSize` bytes read as b-tree pages.
qint64 treePages(const uchar *data, qint64 size, qint64 pageSize)
{
    qint64 count = 0;
    for (qint64 start = 0; start + pageSize <= size; start += pageSize)
        count += isTreePage(data + start, start == 0 ? SqliteFileLayout::fileHeaderSize : 0, pageSize);
    return count;
}

// The page size the header gives; 1 stands for the largest.
qint64 statedPageSize(const uchar *header)
{
    const qint64 stored = SqliteFileLayout::bigEndian(header + 16, 2);
    return stored == 1 ? largestPage : stored;
}

} // namespace

SqliteFileLayout SqliteFileLayout::of(const uchar *data, qint64 size)
{
    if (!data || size < fileHeaderSize)
        return {};
    std::array<qint64, 8> counts{};
    qint64 best = 0;
    qint64 bestCount = 0;
    for (qsizetype index = 0; index < qsizetype(counts.size()); ++index) {
        const qint64 pageSize = smallestPage << index;
        counts[index] = treePages(data, size, pageSize);
        if (counts[index] > bestCount) {
            best = pageSize;
            bestCount = counts[index];
        }
    }
    if (bestCount == 0)
        return {};

    const qint64 stated = statedPageSize(data);
    for (qsizetype index = 0; index < qsizetype(counts.size()); ++index) {
        if ((smallestPage << index) != stated || counts[index] != bestCount)
            continue;
        const SqliteFileLayout layout = withPageSize(data, stated);
        if (layout.headerFits || layout.pageSize == 0)
            return layout;
    }
    return {best, best, false};
}

SqliteFileLayout SqliteFileLayout::withPageSize(const uchar *firstPage, qint64 pageSize)
{
    if (firstPage && statedPageSize(firstPage) == pageSize) {
        const qint64 usableSize = pageSize - firstPage[20];
        const qint64 textEncoding = bigEndian(firstPage + 56, 4);
        // Past these the header is no sound header at all.
        if (usableSize >= 480 && textEncoding <= 3) {
            // 0 in a file that was never written to; 2 and 3 are UTF-16, which the store never writes.
            if (textEncoding > 1)
                return {};
            return {pageSize, usableSize, true};
        }
    }
    return {pageSize, pageSize, false};
}

qint64 SqliteFileLayout::statedFileSize(const uchar *header)
{
    if (bigEndian(header + 24, 4) != bigEndian(header + 92, 4))
        return 0;
    return qint64(bigEndian(header + 28, 4)) * statedPageSize(header);
}

quint32 SqliteFileLayout::bigEndian(const uchar *bytes, int size)
{
    quint32 value = 0;
    for (int index = 0; index < size; ++index)
        value = (value << 8) | bytes[index];
    return value;
}
