#pragma once

#include "services/DataStore/ConversationStorageModel.h"

class DataStore;

// Stores the conversation with one question of the student, as a finished
// chat leaves it, and waits for both writes; false when either failed.
bool storeConversation(DataStore &store, const ConversationStorageModel &conversation);
