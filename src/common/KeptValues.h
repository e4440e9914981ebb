#pragma once

#include <QHash>
#include <QMutex>

// Values worked out once for each key and kept for the process's life: for
// the few keys a process meets, such as the app's own artwork. Any thread.
template <typename Key, typename Value>
class KeptValues
{
public:
    // The value kept for `key`, or `make()`'s, kept from now on.
    template <typename Make>
    Value get(const Key &key, Make make)
    {
        QMutexLocker lock(&m_mutex);
        const auto known = m_values.constFind(key);
        if (known != m_values.constEnd())
            return *known;
        const Value value = make();
        m_values.insert(key, value);
        return value;
    }

private:
    QMutex m_mutex;
    QHash<Key, Value> m_values;
};
