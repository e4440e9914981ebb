#pragma once

#include "platform/Result.h"
#include "services/NetworkService/GptRequest.h"

#include <QString>

#include <functional>

class QObject;

// Sends one request to the tutor's cloud function.
class NetworkSupporting
{
public:
    using ReplyHandler = std::function<void(Result<QString>)>;

    virtual ~NetworkSupporting() = default;

    // Hands `handler` the text of the reply's first choice, or the failure
    // (a missing connection as URL error notConnectedToInternet). The handler
    // runs once on `context`'s thread, and not at all once `context` is gone.
    virtual void sendChatRequest(const GptRequest &request, QObject *context, ReplyHandler handler) = 0;
};
