#pragma once

#include "services/NetworkService/NetworkSupporting.h"

// Answers every request with a fixed text, without the network, for screens
// drawn without the tutor.
class NetworkServiceMock final : public NetworkSupporting
{
public:
    static QString response();

    void sendChatRequest(const GptRequest &request, QObject *context, ReplyHandler handler) override;
};
