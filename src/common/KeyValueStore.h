#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <variant>

// A small persistent store of typed values under text keys. Unlike QSettings
// it keeps each value's kind, so a number never reads back as text. Every
// write replaces the file atomically. Used from the main thread.
class KeyValueStore
{
public:
    using Value = std::variant<bool, double, QString, QByteArray>;

    // Loads the file if there is one; a missing or unreadable file starts empty.
    explicit KeyValueStore(QString filePath);

    // The app's store, in the user's config location.
    static KeyValueStore &standard();

    QString filePath() const { return m_filePath; }

    std::optional<Value> object(const QString &key) const;
    // Replaces what the key held. A failed save keeps the value in memory
    // and is warned about.
    void set(const Value &value, const QString &key);

private:
    void load();
    void save() const;

    const QString m_filePath;
    QHash<QString, Value> m_values;
};
