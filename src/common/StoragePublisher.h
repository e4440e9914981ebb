#pragma once

#include "common/StorageSubscription.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>

// The shared in-memory holder of one stored value: a change is written back
// first, then announced. Subscribers receive the value current when they
// subscribe and then every changed value, in order, each on a later turn of
// the event loop of their context object (the main thread) — never inside
// the call that subscribed or assigned. Used from the main thread.
template<typename T>
class StoragePublisher
{
public:
    using WriteBack = std::function<void(const T &)>;
    using Receiver = std::function<void(const T &)>;

    // Reads and writes nothing.
    StoragePublisher(T value, WriteBack writeBack)
        : m_value(std::move(value))
        , m_writeBack(std::move(writeBack))
    {
    }
    StoragePublisher(const StoragePublisher &) = delete;
    StoragePublisher &operator=(const StoragePublisher &) = delete;

    // The in-memory value; never consults the store.
    const T &value() const { return m_value; }

    // An equal value is neither written back nor announced.
    void setValue(const T &newValue)
    {
        const T previous = std::exchange(m_value, newValue);
        if (previous == m_value)
            return;
        m_writeBack(m_value);
        dropEnded();
        for (const Subscriber &subscriber : std::as_const(m_subscribers))
            deliver(subscriber, m_value);
    }

    // The receiver runs in context's thread and never after context is
    // destroyed or the subscription is cancelled.
    StorageSubscription subscribe(QObject *context, Receiver receiver)
    {
        Q_ASSERT(context);
        Subscriber subscriber{context, std::move(receiver), std::make_shared<bool>(true)};
        deliver(subscriber, m_value);
        dropEnded();
        m_subscribers.append(subscriber);
        return StorageSubscription(subscriber.active);
    }

private:
    struct Subscriber
    {
        QPointer<QObject> context;
        Receiver receiver;
        std::shared_ptr<bool> active;
    };

    static void deliver(const Subscriber &subscriber, const T &value)
    {
        QMetaObject::invokeMethod(
            subscriber.context.data(),
            [receiver = subscriber.receiver, active = subscriber.active, value] {
                if (*active)
                    receiver(value);
            },
            Qt::QueuedConnection);
    }

    void dropEnded()
    {
        m_subscribers.removeIf(
            [](const Subscriber &subscriber) { return !subscriber.context || !*subscriber.active; });
    }

    T m_value;
    const WriteBack m_writeBack;
    QList<Subscriber> m_subscribers;
};
