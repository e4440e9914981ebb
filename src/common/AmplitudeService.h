#pragma once

#include "platform/AmplitudeClient.h"

#include <memory>

// Owns the process's one product-analytics client.
class AmplitudeService
{
public:
    // Created on first use, once even when first used from two threads.
    static AmplitudeService &shared();

    // Uploads at 30 waiting events, otherwise every 30 s.
    static AmplitudeClient::Configuration configuration();

    AmplitudeClient &amplitude() const { return *m_amplitude; }

private:
    AmplitudeService();

    const std::unique_ptr<AmplitudeClient> m_amplitude;
};
