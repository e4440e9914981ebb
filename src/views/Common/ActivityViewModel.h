#pragma once

#include "platform/ShareSheet.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The share sheet's items and what it can do with them on this desktop.
class ActivityViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList activityItems READ activityItems WRITE setActivityItems NOTIFY activityItemsChanged)
    // The first item is a web address.
    Q_PROPERTY(bool canOpenLink READ canOpenLink NOTIFY activityItemsChanged)
    // The file a save was asked for that exists already, until the student
    // replaces or keeps it; empty when none waits.
    Q_PROPERTY(QUrl fileToReplace READ fileToReplace NOTIFY fileToReplaceChanged)
    // Why the last save wrote nothing, as the student reads it; empty when it did not fail.
    Q_PROPERTY(QString saveFailure READ saveFailure NOTIFY saveFailureChanged)

public:
    // Over the installed share sheet; a model made before any is installed shares nothing.
    explicit ActivityViewModel(QObject *parent = nullptr);
    ActivityViewModel(ShareSheet &shareSheet, QObject *parent = nullptr);

    // The share sheet that models made by QML use, installed by the views builder.
    static void installSheet(ShareSheet *shareSheet);
    // Withdraws this sheet if it is the installed one.
    static void withdrawSheet(const ShareSheet *shareSheet);
    // The installed sheet, or one that does nothing when none is installed.
    static ShareSheet &currentSheet();

    QStringList activityItems() const { return m_activityItems; }
    void setActivityItems(const QStringList &items);
    bool canOpenLink() const;

    QUrl fileToReplace() const { return m_fileToReplace; }
    QString saveFailure() const { return m_saveFailure; }

    // Where a save starts: the student's documents folder, else the home folder.
    Q_INVOKABLE static QUrl saveFolder();
    // The file a save suggests in that folder: the title as a file name, ".txt" after it.
    Q_INVOKABLE static QUrl suggestedFile(const QString &title);

    Q_INVOKABLE void present();
    Q_INVOKABLE void copy();
    // Writes the item to the chosen file; a file that exists waits in fileToReplace.
    Q_INVOKABLE void saveToFile(const QUrl &fileUrl);
    // The answer to the question fileToReplace asks.
    Q_INVOKABLE void replaceFile();
    Q_INVOKABLE void keepFile();
    Q_INVOKABLE void clearSaveFailure();
    Q_INVOKABLE bool openLink();

signals:
    void activityItemsChanged();
    void fileToReplaceChanged();
    void saveFailureChanged();
    void savedToFile();

private:
    QString item() const;
    void write(const QUrl &fileUrl);
    void setFileToReplace(const QUrl &fileUrl);
    void setSaveFailure(const QString &failure);

    ShareSheet &m_shareSheet;
    QStringList m_activityItems;
    QUrl m_fileToReplace;
    QString m_saveFailure;
};
