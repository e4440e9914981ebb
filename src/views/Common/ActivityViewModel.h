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

    Q_INVOKABLE void present();
    Q_INVOKABLE void copy();
    Q_INVOKABLE bool saveToFile(const QUrl &fileUrl);
    Q_INVOKABLE bool openLink();

signals:
    void activityItemsChanged();

private:
    QString item() const;

    ShareSheet &m_shareSheet;
    QStringList m_activityItems;
};
