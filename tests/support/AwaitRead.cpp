/*
 * Runs one background message read and serves events until its result arrives, failing the test
 * after 30 seconds.
 */
#include "support/AwaitRead.h"

#include <QTest>

#include <optional>

Result<QList<MessageStorageModel>> awaitBackgroundRead(DataStore &store, const QString &conversationId)
{
    QObject context;
    std::optional<Result<QList<MessageStorageModel>>> outcome;
    store.fetchMessagesInBackground(conversationId, &context,
                                    [&outcome](Result<QList<MessageStorageModel>> read) { outcome = std::move(read); });
    if (!QTest::qWaitFor([&] { return outcome.has_value(); }, 30000)) {
        QTest::qFail("The background read never completed", __FILE__, __LINE__);
        // The failed test still needs a return value, and this error marks the timeout.
        return AppError{QStringLiteral("AwaitRead"), -1, {}};
    }
    return *outcome;
}
