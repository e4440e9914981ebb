/*
 * Keeps every value in a hash that is filled once from the JSON file when the store is built.
 * Reads come only from the hash. Each set updates the hash, then re-encodes the whole hash and
 * posts it to the writer, which replaces the file on its own thread. Each entry on disk is tagged
 * with its kind, and decode accepts an entry only when the tag and the JSON type agree.
 */
#include "common/KeyValueStore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

// On disk: {"key": {"type": "bool" | "number" | "text" | "data", "value": ...}},
// data as base64.
namespace {

const QString typeMember = QStringLiteral("type");
const QString valueMember = QStringLiteral("value");

// JSON has no binary type, so byte arrays are written as base64 text. The final branch can only be
// QByteArray, the one alternative left.
QJsonObject encode(const KeyValueStore::Value &value)
{
    return std::visit(
        [](const auto &stored) {
            using T = std::decay_t<decltype(stored)>;
            if constexpr (std::is_same_v<T, bool>)
                return QJsonObject{{typeMember, QStringLiteral("bool")}, {valueMember, stored}};
            else if constexpr (std::is_same_v<T, double>)
                return QJsonObject{{typeMember, QStringLiteral("number")}, {valueMember, stored}};
            else if constexpr (std::is_same_v<T, QString>)
                return QJsonObject{{typeMember, QStringLiteral("text")}, {valueMember, stored}};
            else
                return QJsonObject{{typeMember, QStringLiteral("data")},
                                   {valueMember, QString::fromLatin1(stored.toBase64())}};
        },
        value);
}

// An unknown tag, or a mismatch such as "number" with a string value, gives nullopt. An entry that
// is not an object yields an undefined member, an empty type, and so nullopt.
std::optional<KeyValueStore::Value> decode(const QJsonValue &entry)
{
    const QString type = entry[typeMember].toString();
    const QJsonValue value = entry[valueMember];
    if (type == QLatin1String("bool") && value.isBool())
        return value.toBool();
    if (type == QLatin1String("number") && value.isDouble())
        return value.toDouble();
    if (type == QLatin1String("text") && value.isString())
        return value.toString();
    if (type == QLatin1String("data") && value.isString()) {
        // Aborting on decoding errors drops an entry with malformed base64 instead of keeping a
        // partial decode.
        auto data = QByteArray::fromBase64Encoding(value.toString().toLatin1(),
                                                   QByteArray::AbortOnBase64DecodingErrors);
        if (data)
            return *data;
    }
    return std::nullopt;
}

} // namespace

KeyValueStore::KeyValueStore(QString filePath)
    : m_filePath(std::move(filePath))
    , m_writer(m_filePath)
{
    load();
}

KeyValueStore &KeyValueStore::standard()
{
    // A function-local static, built on the first call. Every later call returns the same store
    // over preferences.json in the app's config folder.
    static KeyValueStore store(
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
            .filePath(QStringLiteral("preferences.json")));
    return store;
}

std::optional<KeyValueStore::Value> KeyValueStore::object(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    return *it;
}

void KeyValueStore::set(const Value &value, const QString &key)
{
    m_values.insert(key, value);
    // Posts a snapshot of the whole store, so only the newest snapshot ever needs to reach the
    // disk.
    save();
}

void KeyValueStore::waitForWrites()
{
    m_writer.waitUntilWritten();
}

void KeyValueStore::load()
{
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Cannot read %s: %s", qUtf8Printable(m_filePath), qUtf8Printable(file.errorString()));
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        qWarning("Ignoring unreadable settings in %s", qUtf8Printable(m_filePath));
        return;
    }
    // An entry that is not one of the kinds we write is treated as absent.
    const QJsonObject entries = document.object();
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        if (const auto value = decode(it.value()))
            m_values.insert(it.key(), *value);
    }
}

void KeyValueStore::save() const
{
    QJsonObject entries;
    // QJsonObject keeps its keys sorted, so the written order does not depend on the hash's order.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        entries.insert(it.key(), encode(it.value()));
    m_writer.post(QJsonDocument(entries).toJson(QJsonDocument::Compact));
}
