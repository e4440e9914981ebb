#pragma once

#include "platform/FunctionsConfiguration.h"
#include "platform/Result.h"

#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QObject>

#include <chrono>
#include <functional>

class CallCompletion;
class QNetworkReply;

// A client of the callable-function protocol over HTTP: POSTs {"data": argument}
// and hands back the reply's "result" (or "data") value, or the error that stopped it.
// Completions run on the thread of the context object, whichever thread the
// client lives on.
class CallableFunctions : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void(Result<QJsonValue>)>;

    static constexpr std::chrono::milliseconds defaultTimeout{70'000};
    static inline const QString errorDomain = QStringLiteral("FunctionsError");

    explicit CallableFunctions(FunctionsConfiguration configuration,
                               std::chrono::milliseconds timeout = defaultTimeout,
                               QObject *parent = nullptr);

    // Makes the argument where the client lives: a long conversation's
    // request costs the caller's thread nothing.
    using Argument = std::function<QJsonValue()>;

    // Calls the function; `completion` runs once, unless `context` is gone by then.
    // Safe to call from any thread.
    void call(const QString &functionName, const QJsonValue &argument, QObject *context,
              Completion completion);
    void call(const QString &functionName, Argument argument, QObject *context, Completion completion);

    const FunctionsConfiguration &configuration() const { return m_configuration; }

private:
    void start(const QString &functionName, const QJsonValue &argument, CallCompletion *delivery);

    FunctionsConfiguration m_configuration;
    std::chrono::milliseconds m_timeout;
    // A child, so it moves with the client to its thread.
    QNetworkAccessManager m_network;
};
