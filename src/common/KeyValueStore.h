#pragma once

#include "common/LatestFileWriter.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <variant>

// A small persistent store of typed values under text keys. Unlike QSettings
// it keeps each value's kind, so a number never reads back as text. Every
// write replaces the file atomically, off the calling thread: a send or a tap
// that records a setting never waits for the disk. Used from the main thread.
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
    // Replaces what the key held. A failed save keeps the value in memory and
    // the last good file on disk, and is recorded; the next save writes it.
    void set(const Value &value, const QString &key);
    // Returns once every value set so far is on disk; the store does this as it goes.
    void waitForWrites();

private:
    void load();
    void save() const;

    const QString m_filePath;
    QHash<QString, Value> m_values;
    mutable LatestFileWriter m_writer;
};
