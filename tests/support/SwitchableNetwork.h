#pragma once

#include "services/NetworkService/NetworkService.h"

// Real network services to the fake cloud function and to a host that never
// resolves, so a test can take the device offline and back between two sends.
class SwitchableNetwork final : public NetworkSupporting
{
public:
    explicit SwitchableNetwork(const FunctionsConfiguration &online)
        : m_online(online)
        , m_offline(FunctionsConfiguration{online.projectId, online.region, QStringLiteral("functions.invalid:5001")})
    {
    }

    void setOffline(bool offline) { m_isOffline = offline; }

    void sendChatRequest(const GptRequest &request, QObject *context, ReplyHandler handler) override
    {
        (m_isOffline ? m_offline : m_online).sendChatRequest(request, context, std::move(handler));
    }

private:
    NetworkService m_online;
    NetworkService m_offline;
    bool m_isOffline = false;
};
