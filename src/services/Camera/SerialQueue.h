#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>

#include <deque>
#include <functional>

// Runs submitted work one item after another, in the order submitted, on a
// thread of its own that has an event loop (capture objects made there live
// there). While suspended, work waits; resume() lets it go on. The thread ends
// once the queue is destroyed, after the work already submitted.
class SerialQueue
{
public:
    explicit SerialQueue(const QString &label);
    ~SerialQueue();
    SerialQueue(const SerialQueue &) = delete;
    SerialQueue &operator=(const SerialQueue &) = delete;

    void submit(std::function<void()> work);
    void suspend();
    void resume();
    // Whether the calling code runs on this queue.
    bool isCurrent() const;

private:
    void drain();

    QThread m_thread;
    QObject *m_context = nullptr;
    mutable QMutex m_mutex;
    std::deque<std::function<void()>> m_work;
    int m_suspensions = 0;
    bool m_drainPosted = false;
};
