/*
 * Performs the store's four writes, each under the connection's mutex and inside
 * connection.transaction, with a lambda whose error or none becomes the result. Conversations are
 * found by their text identifier, while messages point at a conversation's integer pk, so
 * saveMessages looks that pk up before inserting every message with it. Statements are prepared on
 * each call and parameters bound by position. Dates are stored as milliseconds since the epoch,
 * and 16-bit values are widened to qint64 before binding.
 */
#include "services/DataStore/StoreWriter.h"

#include "services/DataStore/CoreDataError.h"
#include "services/DataStore/SqliteConnection.h"

namespace {

// An invalid QDateTime is stored as NULL, not as a meaningless number.
std::optional<qint64> storedDate(const QDateTime &date)
{
    return date.isValid() ? std::optional(date.toMSecsSinceEpoch()) : std::nullopt;
}

// Keeps an absent value absent, so it binds as NULL.
std::optional<qint64> widened(std::optional<qint16> value)
{
    return value ? std::optional<qint64>(*value) : std::nullopt;
}

} // namespace

std::optional<AppError> StoreWriter::saveConversation(SqliteConnection &connection,
                                                      const ConversationStorageModel &conversation)
{
    // Held for the whole transaction, so prepare, bind and run are not interleaved with any other
    // caller that takes the same mutex.
    QMutexLocker lock(&connection.mutex());
    return connection.transaction([&]() -> std::optional<AppError> {
        // pk is left out so SQLite assigns one; ON CONFLICT (id) rests on the UNIQUE constraint on
        // id, so a repeated identifier ends without error and without touching the stored date,
        // title or type.
        Result<SqliteStatement> insert = connection.prepare(
            "INSERT INTO ConversationEntity (id, date, title, type) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT (id) DO NOTHING");
        if (!insert)
            return insert.error();
        const ConversationEntity entity = conversation.toEntity();
        insert.value().bind(1, entity.id);
        // A missing date and an invalid one both end up NULL.
        insert.value().bind(2, entity.date ? storedDate(*entity.date) : std::nullopt);
        insert.value().bind(3, entity.title);
        insert.value().bind(4, widened(entity.type));
        return insert.value().run();
    });
}

std::optional<AppError> StoreWriter::updateConversation(SqliteConnection &connection, const QString &id,
                                                        const QString &title, PromptType type)
{
    QMutexLocker lock(&connection.mutex());
    return connection.transaction([&]() -> std::optional<AppError> {
        Result<SqliteStatement> update =
            connection.prepare("UPDATE ConversationEntity SET title = ?1, type = ?2 WHERE id = ?3");
        if (!update)
            return update.error();
        update.value().bind(1, std::optional(title));
        // The type is stored as the raw value of its storedType.
        update.value().bind(2, std::optional<qint64>(storedType(type).rawValue()));
        update.value().bind(3, std::optional(id));
        return update.value().run();
    });
}

std::optional<AppError> StoreWriter::saveMessages(SqliteConnection &connection,
                                                  const QList<MessageStorageModel> &messages,
                                                  const QString &conversationId)
{
    QMutexLocker lock(&connection.mutex());
    return connection.transaction([&]() -> std::optional<AppError> {
        Result<SqliteStatement> find =
            connection.prepare("SELECT pk FROM ConversationEntity WHERE id = ?1 LIMIT 1");
        if (!find)
            return find.error();
        find.value().bind(1, std::optional(conversationId));
        const Result<bool> found = find.value().step();
        if (!found)
            return found.error();
        // Checked before any insert, so an unknown identifier fails even for an empty list and no
        // message is written.
        if (!found.value())
            return CoreDataError::make(CoreDataError::notFound);
        // id is UNIQUE, so at most one pk can match.
        const std::optional<qint64> conversation = find.value().integer(0);

        // Each message gets a new pk from SQLite; order and sender are always bound as values,
        // never NULL.
        Result<SqliteStatement> insert = connection.prepare(
            R"sql(INSERT INTO MessageEntity (conversation, id, "order", sender, text, image, error)
                  VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7))sql");
        if (!insert)
            return insert.error();
        for (const MessageStorageModel &message : messages) {
            const MessageEntity entity = message.toEntity();
            SqliteStatement &row = insert.value();
            row.bind(1, conversation);
            row.bind(2, entity.id);
            row.bind(3, std::optional<qint64>(entity.order));
            row.bind(4, std::optional<qint64>(entity.sender));
            row.bind(5, entity.text);
            row.bind(6, entity.image);
            row.bind(7, widened(entity.error));
            // The first failing message returns its error from the lambda, leaving the rest
            // uninserted.
            if (const auto failure = row.run())
                return failure;
            // Resetting lets the one prepared statement run again; all seven parameters are bound
            // anew each round.
            row.reset();
        }
        return std::nullopt;
    });
}

std::optional<AppError> StoreWriter::deleteConversation(SqliteConnection &connection, const QString &id)
{
    QMutexLocker lock(&connection.mutex());
    return connection.transaction([&]() -> std::optional<AppError> {
        // The schema declares the messages' reference with ON DELETE CASCADE.
        Result<SqliteStatement> remove = connection.prepare("DELETE FROM ConversationEntity WHERE id = ?1");
        if (!remove)
            return remove.error();
        remove.value().bind(1, std::optional(id));
        return remove.value().run();
    });
}
