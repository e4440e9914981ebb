/*
 * Corrupts an SQLite store file in controlled ways for recovery tests. The query helpers each open
 * their own connection and use the dbstat table to find which pages hold a table or index and
 * which rows lie on them, or read the page size; the damaging helpers then write straight to the
 * file through QFile, bypassing SQLite. checkpoint() is meant to run first, so the pages being
 * overwritten are the ones a later connection reads.
 */
#include "support/StoreDamage.h"

#include "services/DataStore/SqliteConnection.h"

#include <QFile>
#include <QtEndian>

namespace {

// The pages of the tree whose type is one of `types` ("internal", "leaf", "overflow").
QList<int> pages(const QString &path, const QString &name, const QStringList &types)
{
    const auto connection = SqliteConnection::open(path);
    if (!connection)
        return {};
    Result<SqliteStatement> statement =
        connection.value()->prepare("SELECT pageno, pagetype FROM dbstat WHERE name = ?1 ORDER BY path");
    if (!statement)
        return {};
    statement.value().bind(1, std::optional(name));
    QList<int> found;
    for (;;) {
        const Result<bool> row = statement.value().step();
        if (!row || !row.value())
            return found;
        // A missing type reads as an empty string and matches nothing; a missing page number would
        // be listed as 0.
        if (types.contains(statement.value().text(1).value_or(QString())))
            found << int(statement.value().integer(0).value_or(0));
    }
}

// Each row's first column, up to the first failure.
QStringList column(SqliteConnection &connection, const char *sql)
{
    Result<SqliteStatement> statement = connection.prepare(sql);
    if (!statement)
        return {};
    QStringList values;
    for (;;) {
        const Result<bool> row = statement.value().step();
        if (!row || !row.value())
            return values;
        values << statement.value().text(0).value_or(QString());
    }
}

} // namespace

bool StoreDamage::checkpoint(const QString &path)
{
    const auto connection = SqliteConnection::open(path);
    if (!connection)
        return false;
    Result<SqliteStatement> statement = connection.value()->prepare("PRAGMA wal_checkpoint(TRUNCATE)");
    if (!statement)
        return false;
    const Result<bool> row = statement.value().step();
    // The first column tells whether another connection kept the checkpoint from finishing.
    return row && row.value() && statement.value().integer(0) == 0;
}

QList<int> StoreDamage::pagesOf(const QString &path, const QString &name)
{
    return pages(path, name, {QStringLiteral("internal"), QStringLiteral("leaf")});
}

QList<int> StoreDamage::leavesOf(const QString &path, const QString &name)
{
    return pages(path, name, {QStringLiteral("leaf")});
}

QList<int> StoreDamage::overflowPagesOf(const QString &path, const QString &name)
{
    return pages(path, name, {QStringLiteral("overflow")});
}

int StoreDamage::pageSize(const QString &path)
{
    const auto connection = SqliteConnection::open(path);
    if (!connection)
        return 0;
    const Result<qint64> size = connection.value()->queryInteger("PRAGMA page_size");
    return size ? int(size.value()) : 0;
}

QStringList StoreDamage::idsOnPages(const QString &path, const QString &table, const QList<int> &pages)
{
    const auto connection = SqliteConnection::open(path);
    if (!connection)
        return {};
    // A table's leaves, left to right, hold its rows in the order of their keys.
    const QStringList ids = column(*connection.value(), table == QLatin1String("MessageEntity")
                                                            ? "SELECT id FROM MessageEntity ORDER BY pk"
                                                            : "SELECT id FROM ConversationEntity ORDER BY pk");
    Result<SqliteStatement> leaves = connection.value()->prepare(
        "SELECT pageno, ncell FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY path");
    if (!leaves)
        return {};
    leaves.value().bind(1, std::optional(table));
    QStringList found;
    qsizetype first = 0;
    for (;;) {
        const Result<bool> row = leaves.value().step();
        if (!row || !row.value())
            return found;
        // Each leaf's cell count says how many ids, taken in pk order, it holds: with leaves of 3,
        // 4 and 2 cells, asking for the second gives ids.mid(3, 4); this rests on pk order
        // matching the leaves' left-to-right order.
        const qsizetype cells = leaves.value().integer(1).value_or(0);
        if (pages.contains(int(leaves.value().integer(0).value_or(0))))
            found << ids.mid(first, cells);
        first += cells;
    }
}

int StoreDamage::freelistTrunk(const QString &path)
{
    QFile file(path);
    // Bytes 32 to 35 of an SQLite header hold the first freelist trunk page as a big-endian
    // integer; a file too short or unreadable reads as 0, the same as an empty freelist.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(32))
        return 0;
    const QByteArray bytes = file.read(4);
    return bytes.size() == 4 ? qFromBigEndian<qint32>(bytes.constData()) : 0;
}

bool StoreDamage::overwritePages(const QString &path, const QList<int> &pages)
{
    const int size = pageSize(path);
    if (size <= 0)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    for (const int page : pages) {
        // Page N starts at (N - 1) times the page size, so with 4096-byte pages page 3 is written
        // at 8192; page 1 holds the file header and is refused, pages before a failing one stay
        // overwritten, and an empty list only flushes and succeeds.
        if (page < 2 || !file.seek(qint64(page - 1) * size) || file.write(QByteArray(size, '\x5a')) != size)
            return false;
    }
    return file.flush();
}

bool StoreDamage::overwriteBytes(const QString &path, qint64 offset, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(offset) && file.write(bytes) == bytes.size() && file.flush();
}

bool StoreDamage::cutShort(const QString &path, int bytes)
{
    QFile file(path);
    // A file no longer than `bytes` is left alone and reports failure, so the cut never empties
    // it; a missing file has size 0 and fails the same way.
    return file.size() > bytes && file.resize(file.size() - bytes);
}
