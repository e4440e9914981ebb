/*
 * Implements the queue as a mutex-guarded deque that is drained by a QObject living on the queue's
 * own thread. submit and resume post at most one queued drain call at a time, tracked by
 * m_drainPosted. drain then runs items until the deque is empty or a suspension is pending.
 */
#include "services/Camera/SerialQueue.h"

#include <QMetaObject>

SerialQueue::SerialQueue(const QString &label)
{
    m_thread.setObjectName(label);
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

SerialQueue::~SerialQueue()
{
    {
        // Whatever is still suspended runs now, so nothing waits for ever.
        QMutexLocker lock(&m_mutex);
        // With the count cleared, the final drain below runs every item that was held back,
        // instead of returning at once.
        m_suspensions = 0;
    }
    // A blocking queued call made from the queue's own thread would wait on itself forever, so
    // drain runs directly there.
    if (isCurrent())
        drain();
    else
        QMetaObject::invokeMethod(m_context, [this] { drain(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_context;
}

void SerialQueue::submit(std::function<void()> work)
{
    QMutexLocker lock(&m_mutex);
    m_work.push_back(std::move(work));
    // When a drain is already posted, that drain picks up this item, since it keeps looping until
    // the deque is empty.
    if (m_suspensions == 0 && !m_drainPosted) {
        m_drainPosted = true;
        QMetaObject::invokeMethod(m_context, [this] { drain(); }, Qt::QueuedConnection);
    }
}

void SerialQueue::suspend()
{
    QMutexLocker lock(&m_mutex);
    ++m_suspensions;
}

void SerialQueue::resume()
{
    QMutexLocker lock(&m_mutex);
    // A resume without a matching suspend is ignored, so the count never goes negative.
    if (m_suspensions == 0)
        return;
    --m_suspensions;
    if (m_suspensions == 0 && !m_work.empty() && !m_drainPosted) {
        m_drainPosted = true;
        QMetaObject::invokeMethod(m_context, [this] { drain(); }, Qt::QueuedConnection);
    }
}

bool SerialQueue::isCurrent() const
{
    return QThread::currentThread() == &m_thread;
}

void SerialQueue::drain()
{
    for (;;) {
        std::function<void()> work;
        {
            QMutexLocker lock(&m_mutex);
            // Because this is checked before each item, a suspend made from inside running work
            // stops the queue after that item finishes.
            if (m_suspensions > 0 || m_work.empty()) {
                m_drainPosted = false;
                return;
            }
            work = std::move(m_work.front());
            m_work.pop_front();
        }
        // The work runs without the lock held, so it may itself submit, suspend or resume without
        // deadlocking.
        work();
    }
}
