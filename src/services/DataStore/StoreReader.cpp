#include "services/DataStore/StoreReader.h"

#include "services/DataStore/SqliteConnection.h"

#include <QDateTime>

#include <algorithm>
#include <limits>

namespace {

// A stored integer that does not fit the attribute's width counts as missing,
// rather than wrapping into some other valid value.
template <typename Narrow>
std::optional<Narrow> narrowed(std::optional<qint64> value)
{
    if (!value || *value < std::numeric_limits<Narrow>::min() || *value > std::numeric_limits<Narrow>::max())
        return std::nullopt;
    return Narrow(*value);
}

ConversationEntity conversationEntity(const SqliteStatement &row)
{
    ConversationEntity entity;
    entity.id = row.text(0);
    // In UTC: a local-time date per row would cost a time-zone lookup each;
    // the history turns dates into local days itself.
    if (const auto milliseconds = row.integer(1))
        entity.date = QDateTime::fromMSecsSinceEpoch(*milliseconds, Qt::UTC);
    entity.title = row.text(2);
    entity.type = narrowed<qint16>(row.integer(3));
    return entity;
}

MessageEntity messageEntity(const SqliteStatement &row)
{
    MessageEntity entity;
    entity.id = row.text(0);
    entity.order = qint32(std::clamp<qint64>(row.integer(1).value_or(0), std::numeric_limits<qint32>::min(),
                                             std::numeric_limits<qint32>::max()));
    // Out of range is "some other sender", which reads as the user's.
    entity.sender = narrowed<qint16>(row.integer(2)).value_or(0);
    entity.text = row.text(3);
    entity.image = row.blob(4);
    entity.error = narrowed<qint16>(row.integer(5));
    return entity;
}

} // namespace

Result<QList<ConversationStorageModel>> StoreReader::fetchConversations(SqliteConnection &connection)
{
    QMutexLocker lock(&connection.mutex());
    QList<ConversationStorageModel> conversations;
    // Room for every row up front, so a long history is not copied as it grows.
    {
        Result<SqliteStatement> count = connection.prepare("SELECT count(*) FROM ConversationEntity");
        if (!count)
            return count.error();
        const Result<bool> row = count.value().step();
        if (!row)
            return row.error();
        conversations.reserve(count.value().integer(0).value_or(0));
    }
    Result<SqliteStatement> statement = connection.prepare(
        "SELECT id, date, title, type FROM ConversationEntity ORDER BY date DESC, pk DESC");
    if (!statement)
        return statement.error();

    for (;;) {
        const Result<bool> row = statement.value().step();
        if (!row)
            return row.error();
        if (!row.value())
            return conversations;
        if (auto conversation = ConversationStorageModel::fromEntity(conversationEntity(statement.value())))
            conversations.append(std::move(*conversation));
    }
}

Result<QList<MessageStorageModel>> StoreReader::fetchMessages(SqliteConnection &connection,
                                                              const QString &conversationId)
{
    QMutexLocker lock(&connection.mutex());
    Result<SqliteStatement> statement = connection.prepare(
        R"sql(SELECT m.id, m."order", m.sender, m.text, m.image, m.error
              FROM MessageEntity m JOIN ConversationEntity c ON m.conversation = c.pk
              WHERE c.id = ?1
              ORDER BY m."order" ASC, m.pk ASC)sql");
    if (!statement)
        return statement.error();
    statement.value().bind(1, std::optional(conversationId));

    QList<MessageStorageModel> messages;
    for (;;) {
        const Result<bool> row = statement.value().step();
        if (!row)
            return row.error();
        if (!row.value())
            return messages;
        if (auto message = MessageStorageModel::fromEntity(messageEntity(statement.value())))
            messages.append(std::move(*message));
    }
}
