#pragma once

#include "platform/AppError.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class SqliteConnection;

// Reads what still reads out of a damaged store, and writes it into a fresh
// one. Rows keep their keys and values as stored, so messages stay with their
// conversations.
namespace StoreSalvage {

struct ConversationRow
{
    qint64 pk = 0;
    std::optional<QString> id;
    std::optional<qint64> date;
    std::optional<QString> title;
    std::optional<qint64> type;
};

struct MessageRow
{
    qint64 pk = 0;
    qint64 conversation = 0;
    std::optional<QString> id;
    std::optional<qint64> order;
    std::optional<qint64> sender;
    std::optional<QString> text;
    std::optional<QByteArray> image;
    std::optional<qint64> error;
};

struct Rows
{
    QList<ConversationRow> conversations;
    // Each with one of the conversations.
    QList<MessageRow> messages;
};

// Every row that still reads off the pages of the store kept at `path`, the
// pages its log (`path`-wal) committed read in place of the file's, so the
// newest writes win and a row only in the log is kept. A broken page loses
// only the rows it holds, whichever page of a tree it is. Messages whose
// conversation row is lost come with that conversation rebuilt. Reads only;
// never fails: what cannot be read is left out.
Rows readFile(const QString &path);
// One transaction into a store with the schema in place.
std::optional<AppError> write(SqliteConnection &fresh, const Rows &rows);

} // namespace StoreSalvage
