#pragma once

#include <memory>

// The handle of one subscription to a StoragePublisher. Cancelling stops
// every later delivery, including ones already scheduled. Dropping the
// handle does not cancel: the subscription ends with its context object.
class StorageSubscription
{
public:
    StorageSubscription() = default;
    explicit StorageSubscription(std::shared_ptr<bool> active)
        : m_active(std::move(active))
    {
    }

    void cancel()
    {
        if (m_active)
            *m_active = false;
    }
    bool isActive() const { return m_active && *m_active; }

private:
    std::shared_ptr<bool> m_active;
};
