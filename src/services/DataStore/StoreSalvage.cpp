#include "services/DataStore/StoreSalvage.h"

#include "services/DataStore/SqliteConnection.h"
#include "services/DataStore/SqliteFileRecords.h"

#include <QSet>

#include <algorithm>

namespace {

using StoreSalvage::ConversationRow;
using StoreSalvage::MessageRow;
using Value = SqliteFileRecords::Value;

// The first column of each row, up to the first failure.
void collectKeys(SqliteConnection &connection, const char *sql, QSet<qint64> &keys)
{
    Result<SqliteStatement> statement = connection.prepare(sql);
    if (!statement)
        return;
    for (;;) {
        const Result<bool> row = statement.value().step();
        if (!row || !row.value())
            return;
        if (const std::optional<qint64> key = statement.value().integer(0))
            keys.insert(*key);
    }
}

QList<qint64> sorted(const QSet<qint64> &keys)
{
    QList<qint64> list(keys.cbegin(), keys.cend());
    std::sort(list.begin(), list.end());
    return list;
}

// Runs `lookup` once per key; a key whose row does not read is skipped.
template <typename Row, typename Make>
QList<Row> lookUp(SqliteConnection &connection, const char *sql, const QList<qint64> &keys, Make make)
{
    QList<Row> rows;
    rows.reserve(keys.size());
    Result<SqliteStatement> statement = connection.prepare(sql);
    if (!statement)
        return rows;
    for (const qint64 key : keys) {
        SqliteStatement &lookup = statement.value();
        lookup.reset();
        lookup.bind(1, std::optional(key));
        const Result<bool> row = lookup.step();
        if (row && row.value())
            rows.append(make(lookup, key));
    }
    return rows;
}

std::optional<QString> text(const Value &value)
{
    if (value.type != Value::Type::text)
        return std::nullopt;
    return QString::fromUtf8(value.bytes);
}

std::optional<qint64> integer(const Value &value)
{
    if (value.type != Value::Type::integer)
        return std::nullopt;
    return value.integer;
}

std::optional<QByteArray> blob(const Value &value)
{
    if (value.type != Value::Type::blob)
        return std::nullopt;
    return value.bytes;
}

// The messages whose conversation was carried too, each key once.
QList<MessageRow> ofCarriedConversations(const QList<MessageRow> &messages,
                                                       const QList<ConversationRow> &conversations)
{
    QSet<qint64> carried;
    for (const ConversationRow &conversation : conversations)
        carried.insert(conversation.pk);
    QSet<qint64> taken;
    QList<MessageRow> kept;
    for (const MessageRow &message : messages) {
        if (carried.contains(message.conversation) && !taken.contains(message.pk)) {
            taken.insert(message.pk);
            kept.append(message);
        }
    }
    return kept;
}

// The two tables told apart by the shape of their records: the key column
// first, stored as NULL, then four columns for a conversation, seven for a
// message. The schema's own rows start with text.
StoreSalvage::Rows fromLeafPages(const QString &path)
{
    constexpr qsizetype conversationColumns = 5;
    constexpr qsizetype messageColumns = 8;
    StoreSalvage::Rows rows;
    QSet<qint64> conversationKeys;
    QList<MessageRow> messages;
    for (const SqliteFileRecords::Record &record : SqliteFileRecords::tableLeafRecords(path)) {
        const QList<Value> &values = record.values;
        if (values.isEmpty() || values.first().type != Value::Type::null)
            continue;
        if (values.size() == conversationColumns && !conversationKeys.contains(record.rowid)) {
            conversationKeys.insert(record.rowid);
            rows.conversations.append({record.rowid, text(values.at(1)), integer(values.at(2)),
                                       text(values.at(3)), integer(values.at(4))});
        } else if (values.size() == messageColumns && values.at(1).type == Value::Type::integer) {
            messages.append({record.rowid, values.at(1).integer, text(values.at(2)), integer(values.at(3)),
                             integer(values.at(4)), text(values.at(5)), blob(values.at(6)), integer(values.at(7))});
        }
    }
    rows.messages = ofCarriedConversations(messages, rows.conversations);
    return rows;
}

StoreSalvage::Rows throughTrees(SqliteConnection &damaged)
{
    StoreSalvage::Rows rows;

    QSet<qint64> conversationKeys;
    collectKeys(damaged, "SELECT pk FROM ConversationEntity NOT INDEXED", conversationKeys);
    collectKeys(damaged,
                "SELECT pk FROM ConversationEntity INDEXED BY sqlite_autoindex_ConversationEntity_1 "
                "WHERE id IS NOT NULL",
                conversationKeys);
    collectKeys(damaged, "SELECT pk FROM ConversationEntity INDEXED BY ConversationEntityByDate "
                         "WHERE date IS NOT NULL",
                conversationKeys);
    rows.conversations = lookUp<ConversationRow>(
        damaged, "SELECT id, date, title, type FROM ConversationEntity WHERE pk = ?1", sorted(conversationKeys),
        [](const SqliteStatement &row, qint64 pk) {
            return ConversationRow{pk, row.text(0), row.integer(1), row.text(2), row.integer(3)};
        });

    QSet<qint64> messageKeys;
    collectKeys(damaged, "SELECT pk FROM MessageEntity NOT INDEXED", messageKeys);
    collectKeys(damaged, "SELECT pk FROM MessageEntity INDEXED BY MessageEntityByConversation "
                         "WHERE conversation IS NOT NULL",
                messageKeys);
    const QList<MessageRow> messages = lookUp<MessageRow>(
        damaged,
        R"sql(SELECT conversation, id, "order", sender, text, image, error FROM MessageEntity WHERE pk = ?1)sql",
        sorted(messageKeys), [](const SqliteStatement &row, qint64 pk) {
            return MessageRow{pk, row.integer(0).value_or(0), row.text(1), row.integer(2), row.integer(3),
                              row.text(4), row.blob(5), row.integer(6)};
        });
    rows.messages = ofCarriedConversations(messages, rows.conversations);
    return rows;
}

} // namespace

StoreSalvage::Rows StoreSalvage::read(SqliteConnection &damaged, const QString &path)
{
    QMutexLocker lock(&damaged.mutex());
    const Result<bool> checkpointed = damaged.checkpoint();
    return checkpointed && checkpointed.value() ? fromLeafPages(path) : throughTrees(damaged);
}

StoreSalvage::Rows StoreSalvage::readFile(const QString &path)
{
    return fromLeafPages(path);
}

std::optional<AppError> StoreSalvage::write(SqliteConnection &fresh, const Rows &rows)
{
    QMutexLocker lock(&fresh.mutex());
    return fresh.transaction([&]() -> std::optional<AppError> {
        Result<SqliteStatement> conversation = fresh.prepare(
            "INSERT INTO ConversationEntity (pk, id, date, title, type) VALUES (?1, ?2, ?3, ?4, ?5) "
            "ON CONFLICT DO NOTHING");
        if (!conversation)
            return conversation.error();
        for (const ConversationRow &row : rows.conversations) {
            SqliteStatement &insert = conversation.value();
            insert.reset();
            insert.bind(1, std::optional(row.pk));
            insert.bind(2, row.id);
            insert.bind(3, row.date);
            insert.bind(4, row.title);
            insert.bind(5, row.type);
            if (const auto failure = insert.run())
                return failure;
        }

        // A conversation left out above for an identifier already taken takes its messages with it.
        Result<SqliteStatement> message = fresh.prepare(
            R"sql(INSERT INTO MessageEntity (pk, conversation, id, "order", sender, text, image, error)
                  SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8
                  WHERE EXISTS (SELECT 1 FROM ConversationEntity WHERE pk = ?2)
                  ON CONFLICT DO NOTHING)sql");
        if (!message)
            return message.error();
        for (const MessageRow &row : rows.messages) {
            SqliteStatement &insert = message.value();
            insert.reset();
            insert.bind(1, std::optional(row.pk));
            insert.bind(2, std::optional(row.conversation));
            insert.bind(3, row.id);
            // The columns that may not be NULL take their defaults when a stored value was not an integer.
            insert.bind(4, std::optional(row.order.value_or(0)));
            insert.bind(5, std::optional(row.sender.value_or(0)));
            insert.bind(6, row.text);
            insert.bind(7, row.image);
            insert.bind(8, row.error);
            if (const auto failure = insert.run())
                return failure;
        }
        return std::nullopt;
    });
}
