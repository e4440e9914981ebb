#pragma once

#include "common/KeyValueStore.h"

#include <QString>

// One key and its default over the key-value store, for a value the store
// holds directly (bool, number, text, data). Every read consults the store.
template<typename T>
class Storage
{
public:
    Storage(QString key, T defaultValue, KeyValueStore &store = KeyValueStore::standard())
        : key(std::move(key))
        , defaultValue(std::move(defaultValue))
        , m_store(&store)
    {
    }

    // The stored value if it is a T, otherwise the default.
    T read() const
    {
        if (const auto stored = m_store->object(key)) {
            if (const T *value = std::get_if<T>(&*stored))
                return *value;
        }
        return defaultValue;
    }

    void write(const T &value) const { m_store->set(value, key); }

    const QString key;
    const T defaultValue;

private:
    KeyValueStore *m_store;
};
