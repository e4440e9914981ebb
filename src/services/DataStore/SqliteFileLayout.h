#pragma once

#include <QtGlobal>

// How the pages of an SQLite database file lie, told by the pages themselves
// as much as by the 100-byte header, which a damaged file may have lost.
struct SqliteFileLayout
{
    qint64 pageSize = 0; // 0: no page size fits the bytes
    qint64 usableSize = 0;
    // The header's page size fits the pages, so its other fields (reserved
    // bytes, the freelist's first page) can be taken as they are.
    bool headerFits = false;

    // The page size the header gives, when the b-tree pages lie at its
    // multiples at least as well as at any other size's; otherwise the size
    // from 512 to 65536 at whose multiples most b-tree pages lie, with no
    // reserved bytes. Text is UTF-8 either way: a header that fits and says
    // otherwise gives no layout.
    static SqliteFileLayout of(const uchar *data, qint64 size);
    // For a page size known otherwise (from the database's log): the header
    // on `firstPage` (null when lost) is taken as above where it states that size.
    static SqliteFileLayout withPageSize(const uchar *firstPage, qint64 pageSize);

    // The bytes the pages counted by the file's own `header` take; 0 when the
    // count is not to be trusted (its change counter and the counter it was
    // valid for differ).
    static qint64 statedFileSize(const uchar *header);

    // The file's own header, which page 1 starts with.
    static constexpr qint64 fileHeaderSize = 100;
    // The unsigned big-endian number in the `size` (at most 4) bytes at `bytes`.
    static quint32 bigEndian(const uchar *bytes, int size);
};
