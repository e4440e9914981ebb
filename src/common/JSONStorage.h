#pragma once

#include "common/KeyValueStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <optional>

// One key and its default over the key-value store, for a record stored as
// the binary data of its JSON encoding. T offers
// `std::optional<QJsonObject> toJson() const` and
// `static std::optional<T> fromJson(const QJsonObject &)`.
template<typename T>
class JSONStorage
{
public:
    JSONStorage(QString key, T defaultValue, KeyValueStore &store = KeyValueStore::standard())
        : key(std::move(key))
        , defaultValue(std::move(defaultValue))
        , m_store(&store)
    {
    }

    // The record decoded from the stored data; the whole default when the
    // data is missing, not data, not JSON or not a complete record.
    T read() const
    {
        const auto stored = m_store->object(key);
        if (!stored)
            return defaultValue;
        const QByteArray *data = std::get_if<QByteArray>(&*stored);
        if (!data)
            return defaultValue;
        const QJsonDocument document = QJsonDocument::fromJson(*data);
        if (!document.isObject())
            return defaultValue;
        return T::fromJson(document.object()).value_or(defaultValue);
    }

    // A value that cannot be encoded leaves the key as it was.
    void write(const T &value) const
    {
        if (const auto json = value.toJson())
            m_store->set(QJsonDocument(*json).toJson(QJsonDocument::Compact), key);
    }

    const QString key;
    const T defaultValue;

private:
    KeyValueStore *m_store;
};
