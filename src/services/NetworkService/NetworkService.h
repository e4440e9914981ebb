#pragma once

#include "platform/CallableFunctions.h"
#include "services/NetworkService/NetworkSupporting.h"

#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>

// Sends requests to the cloud function "chatRequest" and returns the first choice's text.
// Requests leave from a thread of their own, so a main thread busy with the
// screens never holds one back; replies come back on the caller's context.
class NetworkService final : public NetworkSupporting
{
public:
    static inline const QString functionName = QStringLiteral("chatRequest");

    // The shipped cloud configuration (or the emulator the environment names).
    NetworkService();
    explicit NetworkService(FunctionsConfiguration configuration,
                            std::chrono::milliseconds timeout = CallableFunctions::defaultTimeout);
    ~NetworkService() override;

    // Drops the requests under way and every later one: their handlers never
    // run. Main thread; for the app's end, before its users go.
    void stop();

    void sendChatRequest(const GptRequest &request, QObject *context, ReplyHandler handler) override;

private:
    CallableFunctions &functions();

    FunctionsConfiguration m_configuration;
    std::chrono::milliseconds m_timeout;
    std::once_flag m_functionsCreated;
    std::atomic<bool> m_stopped = false;
    QThread m_thread;
    std::unique_ptr<CallableFunctions> m_functions;
};
