#include "services/DataStore/CoreDataContainer.h"
#include "support/AwaitWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace tst_StorePermissions {

// The permission bits of the owner, the group and the others (the "user" bits repeat the owner's).
QFileDevice::Permissions bits(const QString &path)
{
    return QFile::permissions(path) & QFileDevice::Permissions(0x7077);
}

const auto ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const auto ownerOnlyFolder = ownerOnlyFile | QFileDevice::ExeOwner;

// The store holds the student's questions, answers and photos: only its
// owner may read it, its log and index files, and a damaged copy kept aside.
class TestStorePermissions : public QObject
{
    Q_OBJECT
private slots:
    void theStoreAndItsSideFilesAreTheOwnersAlone_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("new store") << QByteArray();
        QTest::newRow("a fresh store after an unreadable one") << QByteArray("not a database at all, just some bytes");
    }

    void theStoreAndItsSideFilesAreTheOwnersAlone()
    {
        QFETCH(QByteArray, before);
        QTemporaryDir directory;
        const QString folder = directory.filePath("data/Varlo");
        const QString path = folder + "/VarloAI.sqlite";
        if (!before.isEmpty()) {
            QVERIFY(QDir().mkpath(folder));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before.repeated(200));
            QVERIFY(file.setPermissions(ownerOnlyFile)); // as the app made it
        }
        {
            CoreDataContainer store(false, path);
            const auto failure = awaitWrite([&](QObject *context, DataStore::Completion done) {
                store.saveConversation({"c1", QDateTime::currentDateTime(), "Fractions",
                                        ConversationStorageModel::PromptType::maths},
                                       context, std::move(done));
            });
            QVERIFY(!failure);
            QVERIFY(QFile::exists(path + "-wal"));
            QVERIFY(QFile::exists(path + "-shm"));
            for (const QString &file : QDir(folder).entryList(QDir::Files))
                QCOMPARE(bits(folder + "/" + file), ownerOnlyFile);
            QCOMPARE(QDir(folder).entryList({"VarloAI.corrupt-*.sqlite"}).size(), before.isEmpty() ? 0 : 1);
        }
        // The folders it makes; one that was there already is the app's start's to narrow.
        if (before.isEmpty()) {
            QCOMPARE(bits(folder), ownerOnlyFolder);
            QCOMPARE(bits(directory.filePath("data")), ownerOnlyFolder);
        }
    }
};

QTEST_GUILESS_MAIN(TestStorePermissions)

} // namespace tst_StorePermissions

#include "tst_StorePermissions.moc"
