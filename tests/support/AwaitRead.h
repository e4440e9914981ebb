#pragma once

#include "services/DataStore/DataStore.h"

// Reads the conversation's messages through the store's background read and
// waits, serving events, until the outcome comes. Fails the running test when
// none comes within a generous bound.
Result<QList<MessageStorageModel>> awaitBackgroundRead(DataStore &store, const QString &conversationId);
