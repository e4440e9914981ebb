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
    // Only those whose conversation still reads.
    QList<MessageRow> messages;
};

// Every row that still reads out of the store at `path`, open through
// `damaged`. Once its log is moved into the file, rows are read off the
// file's leaf pages themselves, so a broken page loses only the rows it holds,
// whichever page of a tree it is. When the log cannot be moved in, each row is
// looked up by its key alone, keys gathered from the table and its indexes.
// Never fails; what cannot be read is left out.
Rows read(SqliteConnection &damaged, const QString &path);
// Every row that still reads off the leaf pages of the file at `path`, for a
// file SQLite will not open. Rows still only in its log are out of reach.
Rows readFile(const QString &path);
// One transaction into a store with the schema in place.
std::optional<AppError> write(SqliteConnection &fresh, const Rows &rows);

} // namespace StoreSalvage
