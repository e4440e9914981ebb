#pragma once

#include <chrono>

// The pauses of a conversation. Tests shorten them; the app uses the defaults.
struct ConversationTimings
{
    // From start() to the greeting of a typed chat, or to a scanned photo entering the history.
    std::chrono::milliseconds greeting{400};
    // From the photo entering the history to its row and its request.
    std::chrono::milliseconds scannedPhoto{200};
    // From a send to the loading row, however fast the reply.
    std::chrono::milliseconds loading{500};
    // From the loading row to the earliest moment the answer or the failure shows.
    std::chrono::milliseconds answer{300};
};
