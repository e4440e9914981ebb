#include "services/DataStore/StoreSchema.h"

#include "services/DataStore/SqliteConnection.h"

// date: milliseconds since 1970 UTC. A conversation's messages go with it.
// error: NULL for every row that is not a notice; 0 would read back as "offline".
static const char *const schema = R"sql(
CREATE TABLE IF NOT EXISTS ConversationEntity (
    pk INTEGER PRIMARY KEY,
    id TEXT UNIQUE,
    date INTEGER,
    title TEXT,
    type INTEGER
);
CREATE INDEX IF NOT EXISTS ConversationEntityByDate ON ConversationEntity (date);
CREATE TABLE IF NOT EXISTS MessageEntity (
    pk INTEGER PRIMARY KEY,
    conversation INTEGER NOT NULL REFERENCES ConversationEntity (pk) ON DELETE CASCADE,
    id TEXT,
    "order" INTEGER NOT NULL DEFAULT 0,
    sender INTEGER NOT NULL DEFAULT 0,
    text TEXT,
    image BLOB,
    error INTEGER DEFAULT NULL
);
CREATE INDEX IF NOT EXISTS MessageEntityByConversation ON MessageEntity (conversation, "order");
)sql";

std::optional<AppError> StoreSchema::create(SqliteConnection &connection)
{
    return connection.execute(schema);
}
