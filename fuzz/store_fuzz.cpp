// libFuzzer target: any file kept aside as a damaged store goes through the
// salvage that reads its pages without crashing or hanging, and what it
// carries is written whole into a fresh store.
#include "services/DataStore/SqliteConnection.h"
#include "services/DataStore/StoreSalvage.h"
#include "services/DataStore/StoreSchema.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// The salvage reads a path, as the store hands it the file it kept aside.
QString fileHolding(const uint8_t *data, size_t size)
{
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept.sqlite"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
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
    const StoreSalvage::Rows rows = StoreSalvage::readFile(fileHolding(data, size));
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
