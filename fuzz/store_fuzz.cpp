// libFuzzer target: any file kept aside as a damaged store, with any log
// beside it, goes through the salvage that reads their pages without
// crashing or hanging, and what it carries is written whole into a fresh
// store.
#include "services/DataStore/SqliteConnection.h"
#include "services/DataStore/StoreSalvage.h"
#include "services/DataStore/StoreSchema.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// The salvage reads a path, as the store hands it the file it kept aside,
// and the log beside it: the input's bytes from the first 512-byte boundary
// that starts with a log's magic number are that log.
QString filesHolding(const uint8_t *data, size_t size)
{
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept.sqlite"));
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    qsizetype split = input.size();
    for (qsizetype offset = 0; offset + 4 <= input.size(); offset += 512) {
        if (input.mid(offset, 3) == QByteArray("\x37\x7f\x06", 3) && (uchar(input.at(offset + 3)) & 0xfe) == 0x82) {
            split = offset;
            break;
        }
    }
    for (const auto &[name, bytes] : {std::pair(path, input.first(split)),
                                      std::pair(path + QStringLiteral("-wal"), input.sliced(split))}) {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }
    return path;
}

// Each conversation once, and each message with one of them.
bool consistent(const StoreSalvage::Rows &rows)
{
    QSet<qint64> conversations;
    for (const StoreSalvage::ConversationRow &row : rows.conversations) {
        if (conversations.contains(row.pk))
            return false;
        conversations.insert(row.pk);
    }
    QSet<qint64> messages;
    for (const StoreSalvage::MessageRow &row : rows.messages) {
        if (messages.contains(row.pk) || !conversations.contains(row.conversation))
            return false;
        messages.insert(row.pk);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const StoreSalvage::Rows rows = StoreSalvage::readFile(filesHolding(data, size));
    if (!consistent(rows))
        std::abort();

    // The fresh store as the app configures it: its keys hold.
    Result<std::shared_ptr<SqliteConnection>> fresh = SqliteConnection::open(QStringLiteral(":memory:"));
    if (!fresh || fresh.value()->execute("PRAGMA foreign_keys = ON") || StoreSchema::create(*fresh.value()))
        std::abort();
    if (StoreSalvage::write(*fresh.value(), rows))
        std::abort();
    return 0;
}
