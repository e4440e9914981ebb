/*
 * Inspects and moves the SQLite store file together with its -wal and -shm companions, whose paths
 * are built by appending a suffix to the store's path. indexBesideLog, logWithoutStore and
 * isCutShort only read sizes or bytes. keepAside renames the three files under one timestamped
 * name, then writes a previously captured index back beside the renamed log. The index bytes must
 * be read before the store is opened, for keepAside to restore them.
 */
#include "services/DataStore/StoreFiles.h"

#include "services/DataStore/SqliteFileLayout.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString logOf(const QString &path)
{
    return path + QStringLiteral("-wal");
}

QString indexOf(const QString &path)
{
    return path + QStringLiteral("-shm");
}

} // namespace

std::optional<QByteArray> StoreFiles::indexBesideLog(const QString &path)
{
    QFile index(indexOf(path));
    // Without a log the index is not read even if it exists; a failed open also gives none.
    if (!QFile::exists(logOf(path)) || !index.open(QIODevice::ReadOnly))
        return std::nullopt;
    return index.readAll();
}

bool StoreFiles::logWithoutStore(const QString &path)
{
    const QFileInfo log(logOf(path));
    // QFileInfo reports size 0 for a missing file, so a missing store counts as empty; a zero-byte
    // log does not count.
    return QFileInfo(path).size() == 0 && log.isFile() && log.size() > 0;
}

std::optional<QString> StoreFiles::keepAside(const QString &path, const std::optional<QByteArray> &index)
{
    const QFileInfo file(path);
    // Milliseconds keep two calls within one second from picking the same name.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString keptPath =
        file.dir().filePath(file.completeBaseName() + QStringLiteral(".corrupt-") + stamp + QLatin1Char('.')
                            + file.suffix());
    // A log without its store goes aside all the same.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        // Store first, then log, then index; the first failed rename returns none.
        if (QFile::exists(path + suffix) && !QFile::rename(path + suffix, keptPath + suffix))
            return std::nullopt;
    }
    if (index) {
        QFile kept(indexOf(keptPath));
        // Truncate overwrites the -shm just renamed there; a short write counts as failure.
        if (!kept.open(QIODevice::WriteOnly | QIODevice::Truncate) || kept.write(*index) != index->size())
            return std::nullopt;
    }
    return keptPath;
}

bool StoreFiles::isCutShort(const QString &path)
{
    QFile file(path);
    // An unreadable file is reported as not cut short.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(SqliteFileLayout::fileHeaderSize);
    // A header shorter than fileHeaderSize gives stated 0, so a tiny file never reads as cut
    // short.
    const qint64 stated = header.size() == SqliteFileLayout::fileHeaderSize
                              ? SqliteFileLayout::statedFileSize(reinterpret_cast<const uchar *>(header.constData()))
                              : 0;
    return file.size() < stated;
}
