/*
 * Checks KeyValueStore, a JSON file of typed values: each value keeps its kind after reopening, a
 * write replaces both value and kind, a file it cannot read starts empty and is overwritten, and a
 * failed save leaves the last good file while keeping values in memory for the next save. Writes
 * run on another thread, and calling waitForWrites or destroying the store lets a test read the
 * file afterwards. Helpers limit file size, read raw file bytes and collect the error records sent
 * to the crash reporter.
 */
#include "common/KeyValueStore.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/HostedServiceRecords.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// Lets Value serve as a QTest column type.
Q_DECLARE_METATYPE(KeyValueStore::Value)

namespace tst_KeyValueStore {

using Value = KeyValueStore::Value;

class TestKeyValueStore : public QObject
{
    Q_OBJECT
private slots:
    void valuesKeepTheirKindAcrossRestarts_data()
    {
        QTest::addColumn<Value>("value");
        QTest::newRow("true") << Value(true);
        QTest::newRow("false") << Value(false);
        QTest::newRow("number") << Value(1.0);
        QTest::newRow("fraction") << Value(-2.5);
        QTest::newRow("text") << Value(QStringLiteral("2.1"));
        // The text "true" must stay text and not turn into a Boolean.
        QTest::newRow("text that looks like a Boolean") << Value(QStringLiteral("true"));
        QTest::newRow("empty text") << Value(QString());
        // Length 10 takes in the literal's closing NUL, so the data holds a NUL, 0xff and a second
        // NUL, none of which is valid text.
        QTest::newRow("data") << Value(QByteArray("{\"a\":1}\0\xff", 10));
        QTest::newRow("empty data") << Value(QByteArray());
    }
    void valuesKeepTheirKindAcrossRestarts()
    {
        QFETCH(Value, value);
        QTemporaryDir directory;
        // The config subfolder does not exist yet, so the store must create it when it first
        // saves.
        const QString path = directory.filePath(QStringLiteral("config/preferences.json"));
        {
            KeyValueStore store(path);
            QCOMPARE(store.object(QStringLiteral("key")), std::nullopt);
            store.set(value, QStringLiteral("key"));
            QCOMPARE(store.object(QStringLiteral("key")), value);
        }
        // The store above was destroyed with its scope, so this one sees only what reached the
        // file.
        KeyValueStore reopened(path);
        QCOMPARE(reopened.object(QStringLiteral("key")), value);
    }

    void aWriteReplacesTheValueAndItsKind()
    {
        QTemporaryDir directory;
        KeyValueStore store(directory.filePath(QStringLiteral("preferences.json")));
        store.set(QStringLiteral("dark"), QStringLiteral("theme"));
        // A number replaces the earlier text under the same key.
        store.set(1.0, QStringLiteral("theme"));
        store.set(true, QStringLiteral("launchedBefore"));
        QCOMPARE(store.object(QStringLiteral("theme")), Value(1.0));
        QCOMPARE(store.object(QStringLiteral("launchedBefore")), Value(true));
    }

    void anUnreadableFileStartsEmptyAndIsReplacedByTheNextWrite_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("usableKeys");
        QTest::newRow("not JSON") << QByteArray("{\"a\": tru") << QStringList();
        QTest::newRow("not an object") << QByteArray("[1, 2]") << QStringList();
        // Only "e" has a known type with a matching value; the bare number, the Boolean given as
        // text, the unknown type and the bad base64 are each dropped without losing the rest.
        QTest::newRow("entries of unknown shape")
            << QByteArray(R"({"a": 5, "b": {"type": "bool", "value": "yes"},
                              "c": {"type": "colour", "value": "red"},
                              "d": {"type": "data", "value": "not base64!"},
                              "e": {"type": "text", "value": "kept"}})")
            << QStringList{"e"};
    }
    void anUnreadableFileStartsEmptyAndIsReplacedByTheNextWrite()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, usableKeys);
        QTemporaryDir directory;
        const QString path = directory.filePath(QStringLiteral("preferences.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();

        // The warning is expected only when no entry at all is usable.
        if (usableKeys.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Ignoring unreadable settings"));
        KeyValueStore store(path);
        for (const char *key : {"a", "b", "c", "d", "e"})
            QCOMPARE(store.object(key).has_value(), usableKeys.contains(key));

        store.set(QStringLiteral("fresh"), QStringLiteral("z"));
        // Waits so that the reopened store below sees the write.
        store.waitForWrites();
        KeyValueStore reopened(path);
        QCOMPARE(reopened.object(QStringLiteral("z")), Value(QStringLiteral("fresh")));
    }

    void anUnwritableLocationKeepsValuesInMemory()
    {
        QTemporaryDir directory;
        const QString blocked = directory.filePath(QStringLiteral("blocked"));
        QFile blocker(blocked);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        // A plain file named blocked sits where the folder should be, so saving below it fails.
        KeyValueStore store(blocked + QStringLiteral("/preferences.json"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot save .*preferences.json"));
        store.set(true, QStringLiteral("launchedBefore"));
        QCOMPARE(store.object(QStringLiteral("launchedBefore")), Value(true));
        // Waiting lets the failing save, and its warning, finish within this test.
        store.waitForWrites();
    }

    // On a full disk or past a file-size limit, a write that fails keeps the
    // last good file: the next launch still finds the student's settings.
    // Under the limit the write buffer takes a small file whole and only its
    // flush fails; a large one fails while it is written.
    void aFailedSaveKeepsTheLastGoodFile_data()
    {
        QTest::addColumn<qint64>("sizeLimit");
        QTest::addColumn<qsizetype>("newSize");
        QTest::addColumn<bool>("recorded");
        // Nothing may grow, the failure's record neither.
        QTest::newRow("no file may grow") << qint64(0) << qsizetype(100) << false;
        QTest::newRow("fails in the flush") << qint64(2048) << qsizetype(4096) << true;
        QTest::newRow("fails while written") << qint64(2048) << qsizetype(64 * 1024) << true;
    }
    void aFailedSaveKeepsTheLastGoodFile()
    {
        QFETCH(qint64, sizeLimit);
        QFETCH(qsizetype, newSize);
        QFETCH(bool, recorded);
        HostedServiceRecords records;
        QTemporaryDir directory;
        const QString path = directory.filePath(QStringLiteral("preferences.json"));
        KeyValueStore store(path);
        store.set(true, QStringLiteral("launchedBefore"));
        store.waitForWrites();
        // Keeps the bytes of the last good save to compare against after the failed one.
        const QByteArray lastGood = fileBytes(path);
        QVERIFY(!lastGood.isEmpty());

        {
            // The limit holds only inside this scope and is lifted before the checks below.
            const FileSizeLimit limit(sizeLimit);
            QVERIFY(limit.isSet());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot save .*preferences.json"));
            store.set(QString(newSize, QLatin1Char('x')), QStringLiteral("note"));
            store.waitForWrites();
        }

        QCOMPARE(fileBytes(path), lastGood);
        // Hidden files are listed too, so a temporary file left behind by the failed save would
        // show up here.
        QCOMPARE(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"preferences.json"});
        QCOMPARE(KeyValueStore(path).object(QStringLiteral("launchedBefore")), Value(true));
        if (recorded) {
            const QList<QJsonObject> errors = records.crashReporter();
            QCOMPARE(errors.size(), 1);
            // The single record names the file that could not be saved.
            QCOMPARE(errors.first().value("userInfo").toObject().value("FileName").toString(), "preferences.json");
        }

        // Once the disk takes it again, the value kept in memory is saved.
        store.set(false, QStringLiteral("soundOn"));
        store.waitForWrites();
        KeyValueStore reopened(path);
        // The note from the failed save stayed in memory and reaches disk with this later write.
        QCOMPARE(reopened.object(QStringLiteral("note")), Value(QString(newSize, QLatin1Char('x'))));
        QCOMPARE(reopened.object(QStringLiteral("launchedBefore")), Value(true));
    }

    // Writes leave on another thread and may overtake one another in the
    // queue; the file must still end with every key's last value.
    void theLastOfQuickWritesIsWhatStays()
    {
        QTemporaryDir directory;
        const QString path = directory.filePath(QStringLiteral("preferences.json"));
        {
            KeyValueStore store(path);
            // 500 writes to one key, with a second key rewritten every 100, produce many
            // overlapping saves.
            for (int count = 1; count <= 500; ++count) {
                store.set(double(count), QStringLiteral("count"));
                if (count % 100 == 0)
                    store.set(QStringLiteral("step %1").arg(count), QStringLiteral("step"));
            }
        }
        // There is no waitForWrites before this point, so destroying the store must leave the file
        // holding each key's last value.
        KeyValueStore reopened(path);
        QCOMPARE(reopened.object(QStringLiteral("count")), Value(500.0));
        QCOMPARE(reopened.object(QStringLiteral("step")), Value(QStringLiteral("step 500")));
    }
};

QTEST_GUILESS_MAIN(TestKeyValueStore)

} // namespace tst_KeyValueStore

#include "tst_KeyValueStore.moc"
