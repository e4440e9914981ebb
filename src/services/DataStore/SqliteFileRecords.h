#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Reads the rows of an SQLite database straight from its table leaf pages,
// without its b-trees: a broken interior page then loses no row. Rows of
// every table come together; which table a row belongs to is for the caller
// to tell. The keys of its indexes come the same way. Where a log lies beside
// the file, the pages it committed are read in place of the file's own (see
// SqliteLogPages); nothing is written to either. Neither needs the file's
// header: where it is lost, the log or the pages tell their size (see
// SqliteFileLayout).
namespace SqliteFileRecords {

struct Value
{
    enum class Type { null, integer, real, text, blob };
    Type type = Type::null;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes; // text as UTF-8, or the blob
};

struct Record
{
    qint64 rowid = 0;
    QList<Value> values;
};

struct Records
{
    // Every record on a table leaf page that is not on the freelist, in page order.
    QList<Record> rows;
    // Every key on an index page that is not on the freelist, the row's key last.
    QList<QList<Value>> indexKeys;
};

// The records of the file at `path` and its log at `path`-wal. A page, cell
// or overflow chain that does not parse loses only its own records; a file
// that is no UTF-8 database gives none.
Records read(const QString &path);
// The same, of the bytes of a file and of its log (empty when there is none).
Records read(QByteArrayView file, QByteArrayView log = {});

} // namespace SqliteFileRecords
