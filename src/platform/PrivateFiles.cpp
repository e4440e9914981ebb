/*
 * Gives the app's folders mode 0700 and its files 0600 one path at a time. makeFolder builds
 * missing parents recursively, createFile reserves an empty file before another library opens it,
 * and tighten walks an existing tree to narrow what is already there.
 */
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions folderPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions filePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

namespace PrivateFiles {

bool makeFolder(const QString &path)
{
    const QFileInfo folder(path);
    if (folder.isDir())
        return true;
    const QString parent = folder.absolutePath();
    // The root is its own parent, which ends the recursion. For /a/b/c with /a present, /a/b and
    // then /a/b/c are made 0700; a folder that already exists keeps its mode.
    if (parent == folder.absoluteFilePath() || !makeFolder(parent))
        return false;
    // A mkdir that fails because someone else made the folder first still counts as success.
    return QDir().mkdir(folder.absoluteFilePath(), folderPermissions) || QFileInfo(path).isDir();
}

bool createFile(const QString &path)
{
    // Exclusive, so a file that exists is never touched here.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor >= 0)
        ::close(descriptor);
    return QFileInfo::exists(path);
}

void tighten(const QString &folder)
{
    if (!QFileInfo(folder).isDir() || QFileInfo(folder).isSymLink())
        return;
    QFile::setPermissions(folder, folderPermissions);
    // Links are left alone: narrowing one would narrow whatever it points to.
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        if (entry.isSymLink())
            continue;
        QFile::setPermissions(entry.filePath(), entry.isDir() ? folderPermissions : filePermissions);
    }
}

} // namespace PrivateFiles
