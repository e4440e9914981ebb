/*
 * Filters and extends a folder listing. Source role numbers are looked up by name when the source
 * is set. filterAcceptsRow uses them to keep folders and regular files, and data() builds the
 * details role from the size and modified roles. The static helpers let QML name folders and step
 * up a level.
 */
#include "views/Scan/PhotoFolderRows.h"

#include <QDir>
#include <QFileInfo>

PhotoFolderRows::PhotoFolderRows(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void PhotoFolderRows::setSourceModel(QAbstractItemModel *source)
{
    const QHash<int, QByteArray> roles = source ? source->roleNames() : QHash<int, QByteArray>();
    // `key` gives -1 when the source lacks the name, or when there is no source and the hash is
    // empty.
    m_pathRole = roles.key("filePath", -1);
    m_isDirRole = roles.key("fileIsDir", -1);
    m_sizeRole = roles.key("fileSize", -1);
    m_modifiedRole = roles.key("fileModified", -1);
    // Roles are resolved before the base call, because the proxy resets with the new source and
    // its rows are then filtered with these numbers.
    QSortFilterProxyModel::setSourceModel(source);
}

QHash<int, QByteArray> PhotoFolderRows::roleNames() const
{
    QHash<int, QByteArray> roles = QSortFilterProxyModel::roleNames();
    roles.insert(DetailsRole, "fileDetails");
    return roles;
}

QVariant PhotoFolderRows::data(const QModelIndex &index, int role) const
{
    if (role != DetailsRole)
        return QSortFilterProxyModel::data(index, role);
    // Uses the default locale as it stands at each call.
    return details(QSortFilterProxyModel::data(index, m_sizeRole).toLongLong(),
                   QSortFilterProxyModel::data(index, m_modifiedRole).toDateTime(), QLocale());
}

QString PhotoFolderRows::details(qint64 size, const QDateTime &modified, const QLocale &locale)
{
    // SI format with one decimal, powers of 1000: 2 400 000 bytes reads "2.4 MB".
    return locale.formattedDataSize(size, 1, QLocale::DataSizeSIFormat) + QStringLiteral(" · ")
           + locale.toString(modified, QLocale::ShortFormat);
}

QString PhotoFolderRows::folderName(const QUrl &folder)
{
    const QString name = QDir(folder.toLocalFile()).dirName();
    // QDir gives an empty name for the root.
    return name.isEmpty() ? QStringLiteral("/") : name;
}

QUrl PhotoFolderRows::parentFolder(const QUrl &folder)
{
    QDir dir(folder.toLocalFile());
    // `isRoot` short-circuits before cdUp. A cdUp that fails because the parent is missing also
    // gives an empty URL.
    return dir.isRoot() || !dir.cdUp() ? QUrl() : QUrl::fromLocalFile(dir.absolutePath());
}

bool PhotoFolderRows::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    // Folders are always kept, so the listing can be navigated into them.
    if (row.data(m_isDirRole).toBool())
        return true;
    // Follows links: true for a regular file only.
    return QFileInfo(row.data(m_pathRole).toString()).isFile();
}
