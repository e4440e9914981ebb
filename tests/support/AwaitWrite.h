#pragma once

#include "services/DataStore/DataStore.h"

#include <functional>
#include <optional>

// Starts one store write with a context of its own and waits, serving events,
// until its completion has run; gives that completion's outcome. Fails the
// running test when no completion comes within a generous bound.
std::optional<AppError> awaitWrite(const std::function<void(QObject *context, DataStore::Completion done)> &write);
