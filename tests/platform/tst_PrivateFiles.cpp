/*
 * Tests helpers that keep folders and files private to their owner. makeFolder creates every
 * missing folder in a path as rwx------ and leaves existing folders alone. createFile makes an
 * empty rw------- file but leaves an existing file's content and mode as they were. tighten
 * narrows a folder and everything below it, without changing the files that symbolic links point
 * to. The mode helper renders permissions as an ls-style string, so each expectation reads as
 * text.
 */
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

namespace tst_PrivateFiles {

// The owner's, the group's and the others' bits as "rwx" triples, such as "rw-------".
QString mode(const QString &path)
{
    // Only the owner, group and other flags are read; the flags for the current user are ignored
    // here.
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    QString text;
    // Each tuple holds the read, write and execute flags of one class, walked as owner, group,
    // others. For example, a mode of 0755 gives rwxr-xr-x.
    for (const auto &[read, write, execute] :
         {std::tuple{QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner},
          std::tuple{QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ExeGroup},
          std::tuple{QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther}}) {
        text += permissions.testFlag(read) ? u'r' : u'-';
        text += permissions.testFlag(write) ? u'w' : u'-';
        text += permissions.testFlag(execute) ? u'x' : u'-';
    }
    return text;
}

bool writeFile(const QString &path, QFileDevice::Permissions permissions)
{
    QFile file(path);
    // Writes one byte so a later size check can tell whether the file was emptied, then sets the
    // mode. Returns false if any step fails.
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1 && file.setPermissions(permissions);
}

// rw-r--r--: readable by everyone, writable only by the owner.
const auto everyoneReads = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                           | QFileDevice::ReadOther;
// rwxr-xr-x: the same plus execute for everyone, so folders with this mode can be entered.
const auto everyoneEnters = everyoneReads | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

class TestPrivateFiles : public QObject
{
    Q_OBJECT
private slots:
    void foldersAndFilesAreMadeForTheOwnerOnly()
    {
        QTemporaryDir directory;
        const QString folder = directory.filePath("share/Varlo/Varlo");
        // The parent is opened wide first, so any narrow mode below it can only come from
        // makeFolder.
        QVERIFY(QFile::setPermissions(directory.path(), everyoneEnters));
        QVERIFY(PrivateFiles::makeFolder(folder));
        for (const QString &made : {directory.filePath("share"), directory.filePath("share/Varlo"), folder})
            QCOMPARE(mode(made), "rwx------");
        QCOMPARE(mode(directory.path()), "rwxr-xr-x"); // what was there is left alone
        // A folder that already exists still counts as success.
        QVERIFY(PrivateFiles::makeFolder(folder)); // there already

        const QString store = folder + "/VarloAI.sqlite";
        QVERIFY(PrivateFiles::createFile(store));
        QCOMPARE(mode(store), "rw-------");
        // The new file is empty.
        QCOMPARE(QFileInfo(store).size(), 0);

        // A file that exists is neither emptied nor narrowed.
        const QString existing = folder + "/existing";
        QVERIFY(writeFile(existing, everyoneReads));
        QVERIFY(PrivateFiles::createFile(existing));
        QCOMPARE(QFileInfo(existing).size(), 1);
        QCOMPARE(mode(existing), "rw-r--r--");
    }

    void aFolderInThePathFailsTheFolderBelow()
    {
        QTemporaryDir directory;
        QVERIFY(writeFile(directory.filePath("plain"), everyoneReads));
        // A plain file standing where a folder is needed makes makeFolder fail.
        QVERIFY(!PrivateFiles::makeFolder(directory.filePath("plain/below")));
    }

    void tighteningNarrowsEverythingBelowButNotWhatLinksPointTo()
    {
        QTemporaryDir directory;
        const QString folder = directory.filePath("data");
        QVERIFY(QDir().mkpath(folder + "/nested"));
        QVERIFY(QFile::setPermissions(folder, everyoneEnters));
        QVERIFY(QFile::setPermissions(folder + "/nested", everyoneEnters));
        // Covers a store with its companion and numbered copies, a dot file and a file in a
        // subfolder, all created readable by everyone.
        for (const QString name : {"/VarloAI.sqlite", "/VarloAI.sqlite-wal", "/VarloAI.corrupt-1.sqlite",
                                   "/.hidden", "/nested/photo.jpg"})
            QVERIFY(writeFile(folder + name, everyoneReads));
        const QString outside = directory.filePath("outside");
        QVERIFY(writeFile(outside, everyoneReads));
        // A symbolic link inside the tree that points at a file outside it.
        QVERIFY(QFile::link(outside, folder + "/link"));

        PrivateFiles::tighten(folder);
        QCOMPARE(mode(folder), "rwx------");
        QCOMPARE(mode(folder + "/nested"), "rwx------");
        for (const QString name : {"/VarloAI.sqlite", "/VarloAI.sqlite-wal", "/VarloAI.corrupt-1.sqlite",
                                   "/.hidden", "/nested/photo.jpg"})
            QCOMPARE(mode(folder + name), "rw-------");
        // The link's target keeps its mode, so tighten did not change anything through the link.
        QCOMPARE(mode(outside), "rw-r--r--");
    }
};

QTEST_GUILESS_MAIN(TestPrivateFiles)

} // namespace tst_PrivateFiles

#include "tst_PrivateFiles.moc"
