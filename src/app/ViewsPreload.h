#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// Loads screens' QML, and every module they import, on the engine's loading
// thread, so that making them later neither compiles nor waits for it on
// the main thread. Ready once each has loaded or failed to (making it then
// reports the failure).
class ViewsPreload : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ViewsBuilder")
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    ViewsPreload(QQmlEngine &engine, const QList<QUrl> &views, QObject *parent);

    bool ready() const { return m_loading == 0; }

signals:
    void readyChanged();

private:
    void loaded();

    int m_loading = 0;
};
