#include "common/AmplitudeService.h"

#include "platform/RecordingAmplitudeClient.h"

#include <chrono>

AmplitudeService &AmplitudeService::shared()
{
    // Kept for the whole process, past static destruction: calls may still
    // arrive from other threads while the app winds down.
    static AmplitudeService *const service = new AmplitudeService;
    return *service;
}

AmplitudeClient::Configuration AmplitudeService::configuration()
{
    using namespace std::chrono_literals;
    return AmplitudeClient::Configuration{
        .apiKey = QStringLiteral(VARLO_AMPLITUDE_API_KEY),
        .flushQueueSize = 30,
        .flushInterval = 30000ms,
    };
}

AmplitudeService::AmplitudeService()
    : m_amplitude(std::make_unique<RecordingAmplitudeClient>(configuration()))
{
}
