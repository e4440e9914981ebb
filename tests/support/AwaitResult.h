#pragma once

#include "platform/Result.h"

#include <QObject>
#include <QTest>

#include <functional>
#include <optional>

// Starts one asynchronous call with a context of its own and waits, serving
// events, until its handler has run; gives the handler's result, or none when
// no result came within the bound.
template<typename T>
std::optional<Result<T>> awaitResult(
    const std::function<void(QObject *context, std::function<void(Result<T>)> handler)> &call,
    int timeoutMs = 10000)
{
    std::optional<Result<T>> outcome;
    QObject context;
    call(&context, [&](Result<T> result) { outcome = std::move(result); });
    if (!QTest::qWaitFor([&] { return outcome.has_value(); }, timeoutMs))
        return std::nullopt;
    return outcome;
}
