#pragma once

// The system's short alert sounds, by their identifier (1001: mail sent).
class AlertSound
{
public:
    virtual ~AlertSound() = default;

    virtual void playAlertSound(int soundId) = 0;
};
