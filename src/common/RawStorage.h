#pragma once

#include "common/KeyValueStore.h"
#include "common/RawRepresentable.h"

#include <QString>

// One key and its default over the key-value store, for an enumeration
// stored as its text raw value.
template<typename T>
class RawStorage
{
public:
    RawStorage(QString key, T defaultValue, KeyValueStore &store = KeyValueStore::standard())
        : key(std::move(key))
        , defaultValue(std::move(defaultValue))
        , m_store(&store)
    {
    }

    // The case whose raw value is stored, otherwise the default.
    T read() const
    {
        if (const auto stored = m_store->object(key)) {
            if (const QString *raw = std::get_if<QString>(&*stored))
                return fromRawValue<T>(*raw).value_or(defaultValue);
        }
        return defaultValue;
    }

    void write(const T &value) const { m_store->set(rawValue(value), key); }

    const QString key;
    const T defaultValue;

private:
    KeyValueStore *m_store;
};
