/*
 * Runs one store write and serves events for up to 30 seconds until its completion runs.
 */
#include "support/AwaitWrite.h"

#include <QTest>

std::optional<AppError> awaitWrite(const std::function<void(QObject *, DataStore::Completion)> &write)
{
    QObject context;
    // A separate flag is needed because an empty outcome is also what success looks like.
    bool completed = false;
    std::optional<AppError> outcome;
    write(&context, [&](std::optional<AppError> failure) {
        completed = true;
        outcome = std::move(failure);
    });
    if (!QTest::qWaitFor([&] { return completed; }, 30000)) {
        QTest::qFail("The store write never completed", __FILE__, __LINE__);
        return AppError{QStringLiteral("AwaitWrite"), -1, {}};
    }
    return outcome;
}
