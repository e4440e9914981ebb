#pragma once

#include "platform/ShareSheet.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A web page cover: this desktop shows the page in its own browser, handed
// over through the share sheet's link opener.
class WebPageViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)

public:
    explicit WebPageViewModel(QObject *parent = nullptr);
    WebPageViewModel(ShareSheet &shareSheet, QObject *parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString &url);

    // False when no browser took the page.
    Q_INVOKABLE bool open();

signals:
    void urlChanged();

private:
    ShareSheet &m_shareSheet;
    QString m_url;
};
