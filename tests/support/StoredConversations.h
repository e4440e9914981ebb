#pragma once

#include "services/DataStore/ConversationStorageModel.h"

#include <QStringList>

class DataStore;

// Stores the conversation with one question of the student, as a finished
// chat leaves it, and waits for both writes; false when either failed.
bool storeConversation(DataStore &store, const ConversationStorageModel &conversation);

// Each conversation kept in the store file at `path`, newest first, as
// "<title>: <n> rows"; read as the app reads it.
QStringList storedConversationsIn(const QString &path);
