#pragma once

#include <QDateTime>
#include <QLocale>
#include <QSortFilterProxyModel>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The rows the photo library shows of a folder listing (a FolderListModel):
// every folder, and of the files only regular ones: a FIFO or a device behind
// a photo's name is left out. Each row gains `fileDetails`, the file's size
// and date on a line of their own. Main thread.
class PhotoFolderRows : public QSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role { DetailsRole = Qt::UserRole + 100 };

    explicit PhotoFolderRows(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *source) override;
    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // "2.4 MB · 12/14/26, 6:07 PM", in the locale's words.
    static QString details(qint64 size, const QDateTime &modified, const QLocale &locale);
    // The name a folder is shown by: its own name, "/" for the root.
    Q_INVOKABLE static QString folderName(const QUrl &folder);
    // The folder above; empty for the root.
    Q_INVOKABLE static QUrl parentFolder(const QUrl &folder);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_pathRole = -1;
    int m_isDirRole = -1;
    int m_sizeRole = -1;
    int m_modifiedRole = -1;
};
