/*
 * Keeps JSON-lines files in one shared folder and runs every open, read, write and empty under one
 * process-wide mutex, so appends from several threads never mix inside a line. Each operation
 * looks up the folder while it holds that lock, so a setDirectory redirect applies from the next
 * call on. append builds the whole batch first, makes the folder owner-only through PrivateFiles
 * and opens the file owner-only; read parses the file line by line and drops anything that is not
 * a JSON object.
 */
#include "platform/JsonLinesFile.h"

#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QStandardPaths>

namespace {

// A function-local static, so the mutex exists before its first use from any thread.
QMutex &fileMutex()
{
    static QMutex mutex;
    return mutex;
}

// Guarded by fileMutex().
QString redirectedDirectory;
QSet<QString> pathsWarnedAbout;

QString currentDirectory()
{
    if (!redirectedDirectory.isEmpty())
        return redirectedDirectory;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Callers hold the mutex. It warns once per path for the life of the process, so a disk that stays
// full does not flood the log.
void warnOnce(const QString &path, const QString &reason)
{
    if (pathsWarnedAbout.contains(path))
        return;
    pathsWarnedAbout.insert(path);
    qWarning("Cannot record to %s: %s", qUtf8Printable(path), qUtf8Printable(reason));
}

} // namespace

JsonLinesFile::JsonLinesFile(QString fileName)
    : m_fileName(std::move(fileName))
{
}

QString JsonLinesFile::directory()
{
    QMutexLocker lock(&fileMutex());
    return currentDirectory();
}

void JsonLinesFile::setDirectory(const QString &path)
{
    QMutexLocker lock(&fileMutex());
    redirectedDirectory = path;
}

QString JsonLinesFile::path() const
{
    return QDir(directory()).filePath(m_fileName);
}

bool JsonLinesFile::append(const QJsonObject &record) const
{
    return append(QList<QJsonObject>{record});
}

bool JsonLinesFile::append(const QList<QJsonObject> &records) const
{
    if (records.isEmpty())
        return true;
    QByteArray lines;
    for (const QJsonObject &record : records)
        lines += QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';

    QMutexLocker lock(&fileMutex());
    const QString folder = currentDirectory();
    const QString path = QDir(folder).filePath(m_fileName);
    if (!PrivateFiles::makeFolder(folder)) {
        warnOnce(path, QStringLiteral("the folder cannot be created"));
        return false;
    }
    // What the services receive may name the user's doings: owner-only.
    QFile file(path);
    // ReadWrite so the last byte can be read back below; Append keeps every write at the end.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        warnOnce(path, file.errorString());
        return false;
    }
    // A last line that a crash or a full disk cut short is left behind as it
    // is: the records start on a line of their own.
    char last = '\n';
    // Example: a file ending in {"a":1 has '1' as its last byte, so the batch gets a leading
    // newline and the broken line stays apart. A failed seek or read sets 0, which also forces the
    // newline: at worst one blank line, never two records on one line.
    if (file.size() > 0 && (!file.seek(file.size() - 1) || !file.getChar(&last)))
        last = 0;
    if (last != '\n')
        lines.prepend('\n');
    if (file.write(lines) != lines.size()) {
        warnOnce(path, file.errorString());
        return false;
    }
    return true;
}

QList<QJsonObject> JsonLinesFile::read() const
{
    QMutexLocker lock(&fileMutex());
    QFile file(QDir(currentDirectory()).filePath(m_fileName));
    QList<QJsonObject> records;
    if (!file.open(QIODevice::ReadOnly))
        return records;
    while (!file.atEnd()) {
        // readLine keeps the newline. A blank or half-written line does not parse as an object and
        // is skipped.
        const QJsonDocument line = QJsonDocument::fromJson(file.readLine());
        if (line.isObject())
            records.append(line.object());
    }
    return records;
}

void JsonLinesFile::clear() const
{
    QMutexLocker lock(&fileMutex());
    const QString path = QDir(currentDirectory()).filePath(m_fileName);
    // A missing file is already empty, so nothing is created.
    if (QFile::exists(path) && !QFile::resize(path, 0))
        warnOnce(path, QStringLiteral("the file cannot be emptied"));
}
