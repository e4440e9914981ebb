#include "services/DataStore/StoreSalvage.h"

#include "services/DataStore/SqliteConnection.h"
#include "services/DataStore/SqliteFileRecords.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QUuid>

#include <utility>

namespace {

using StoreSalvage::ConversationRow;
using StoreSalvage::MessageRow;
// The stored raw value of the kind "other"; stored kinds keep their numbers for good.
constexpr qint64 otherKind = 3;
using Value = SqliteFileRecords::Value;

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

// Each message once; those whose conversation row is lost keep the
// conversation's key, for it to be rebuilt.
QList<MessageRow> eachOnce(const QList<MessageRow> &messages)
{
    QSet<qint64> taken;
    QList<MessageRow> kept;
    for (const MessageRow &message : messages) {
        if (!taken.contains(message.pk)) {
            taken.insert(message.pk);
            kept.append(message);
        }
    }
    return kept;
}

// What the conversation table's two indexes still tell of a conversation:
// its identifier and its date, by its key.
struct IndexedConversations
{
    QHash<qint64, QString> ids;
    QHash<qint64, qint64> dates;

    // The identifier index's keys are a text and the key, the date index's
    // two integers; the message index's have three columns.
    explicit IndexedConversations(const QList<QList<Value>> &keys)
    {
        for (const QList<Value> &key : keys) {
            if (key.size() != 2 || key.at(1).type != Value::Type::integer)
                continue;
            if (key.at(0).type == Value::Type::text)
                ids.insert(key.at(1).integer, QString::fromUtf8(key.at(0).bytes));
            else if (key.at(0).type == Value::Type::integer)
                dates.insert(key.at(1).integer, key.at(0).integer);
        }
    }
};

// The text of the conversation's first message that holds one, the
// student's own first where there is one; empty when none does.
QString firstText(qint64 pk, const QList<MessageRow> &messages)
{
    const MessageRow *first = nullptr;
    const auto rank = [](const MessageRow &message) {
        return std::pair(message.sender.value_or(0) == 1, message.order.value_or(0));
    };
    for (const MessageRow &message : messages) {
        if (message.conversation == pk && message.text && (!first || rank(message) < rank(*first)))
            first = &message;
    }
    return first ? *first->text : QString();
}

// A conversation whose row is lost while messages of it survive, rebuilt so
// they are not dropped: its identifier and date from the indexes where they
// still hold them (else a new identifier, and the time of the salvage), its
// first question as its title, of the kind "other".
ConversationRow rebuilt(qint64 pk, const QList<MessageRow> &messages, const IndexedConversations &indexed)
{
    return ConversationRow{
        pk,
        indexed.ids.contains(pk) ? indexed.ids.value(pk)
                                 : QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
        indexed.dates.contains(pk) ? indexed.dates.value(pk) : QDateTime::currentMSecsSinceEpoch(),
        firstText(pk, messages),
        otherKind,
    };
}

// The two tables told apart by the shape of their records: the key column
// first, stored as NULL, then four columns for a conversation, seven for a
// message. The schema's own rows start with text.
StoreSalvage::Rows fromPages(const SqliteFileRecords::Records &records)
{
    constexpr qsizetype conversationColumns = 5;
    constexpr qsizetype messageColumns = 8;
    StoreSalvage::Rows rows;
    QSet<qint64> conversationKeys;
    QList<MessageRow> messages;
    for (const SqliteFileRecords::Record &record : records.rows) {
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
    rows.messages = eachOnce(messages);
    const IndexedConversations indexed(records.indexKeys);
    for (const MessageRow &message : std::as_const(rows.messages)) {
        if (!conversationKeys.contains(message.conversation)) {
            conversationKeys.insert(message.conversation);
            rows.conversations.append(rebuilt(message.conversation, rows.messages, indexed));
        }
    }
    return rows;
}

} // namespace

StoreSalvage::Rows StoreSalvage::readFile(const QString &path)
{
    return fromPages(SqliteFileRecords::read(path));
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
