#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The overlays open in the window, in the order they opened. The newest
// open one is on top: it takes Escape (a popup over it takes Escape first,
// as Qt blocks the shortcuts beneath a popup). OverlayEscape keeps it.
class OverlayStack : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QObject *top READ top NOTIFY topChanged)

public:
    explicit OverlayStack(QObject *parent = nullptr);

    QObject *top() const;

    // Puts the overlay on top, or keeps it there.
    Q_INVOKABLE void raise(QObject *overlay);
    // Takes the overlay out; it is taken out too when it is deleted.
    Q_INVOKABLE void lower(QObject *overlay);

signals:
    void topChanged();

private:
    void forgetDeleted();
    void update(QObject *previousTop);

    std::vector<QPointer<QObject>> m_open;
};
