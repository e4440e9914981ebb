/*
 * Each desktop share action first records itself through record() in the JSON-lines file, then
 * copies to the clipboard, writes a file or opens a web link; present only records. Saving first
 * rules out folders and unwritable targets, then replaces the file whole and maps its failure onto
 * a SaveOutcome.
 */
#include "platform/DesktopShareSheet.h"

#include "platform/WholeFile.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>

DesktopShareSheet::DesktopShareSheet(QString fileName)
    : m_file(std::move(fileName))
{
}

namespace {

SaveOutcome writeItemToFile(const QString &item, const QString &path)
{
    const QFileInfo target(path);
    if (target.isDir())
        return SaveOutcome::isFolder;
    const QFileInfo folder(target.absolutePath());
    // Permissions are judged only when the parent folder exists; otherwise the write itself fails
    // and reports it.
    if (folder.isDir() && (!folder.isWritable() || (target.exists() && !target.isWritable())))
        return SaveOutcome::notAllowed;
    const std::optional<WholeFile::Failure> failure = WholeFile::replace(path, item.toUtf8());
    if (!failure)
        return SaveOutcome::saved;
    // A resource error is read as a full disk; every other failure is plain failed.
    return failure->error == QFileDevice::ResourceError ? SaveOutcome::diskFull : SaveOutcome::failed;
}

} // namespace

void DesktopShareSheet::record(const QString &action, const QStringList &items, const QJsonObject &details) const
{
    QJsonObject record = details;
    record.insert(QStringLiteral("action"), action);
    record.insert(QStringLiteral("items"), QJsonArray::fromStringList(items));
    m_file.append(record);
}

void DesktopShareSheet::present(const QStringList &activityItems)
{
    record(QStringLiteral("present"), activityItems);
}

void DesktopShareSheet::copy(const QString &item)
{
    record(QStringLiteral("copy"), {item});
    QGuiApplication::clipboard()->setText(item);
}

SaveOutcome DesktopShareSheet::saveToFile(const QString &item, const QString &path)
{
    const SaveOutcome outcome = writeItemToFile(item, path);
    record(QStringLiteral("save"), {item}, {{QStringLiteral("outcome"), saveOutcomeName(outcome)}});
    return outcome;
}

bool DesktopShareSheet::openLink(const QUrl &link)
{
    // The attempt is recorded even when its scheme is refused below.
    record(QStringLiteral("open"), {link.toString()});
    // Only web pages: an item is text of the answer, never a local file or program.
    const QString scheme = link.scheme();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return false;
    return QDesktopServices::openUrl(link);
}
