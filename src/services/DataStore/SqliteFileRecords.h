#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Reads the rows of an SQLite database file straight from its table leaf
// pages, without its b-trees: a broken interior page then loses no row. Rows
// of every table come together; which table a row belongs to is for the
// caller to tell. Reads only the file itself, so its log must have been
// moved into it first. Neither needs the header: where it is lost, the pages
// tell their size (see SqliteFileLayout).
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

// Every record on a table leaf page that is not on the freelist, in page
// order. A page, cell or overflow chain that does not parse loses only its
// own rows; a file that is no UTF-8 database gives none.
QList<Record> tableLeafRecords(const QString &path);
// The same, of a file's bytes.
QList<Record> tableLeafRecords(QByteArrayView file);

} // namespace SqliteFileRecords
