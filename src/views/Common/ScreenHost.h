#pragma once

#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// Holds one screen made by a builder function and sizes it to itself. The
// screen, with the view models the factory parented to it, lives as long as
// its identity: it is made when the host becomes active, made anew when
// `identity` changes, and deleted (on the next turn of the event loop) when
// the host deactivates, or with the host.
//     ScreenHost { build: parent => builder.makeHistoryView(parent) }
class ScreenHost : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // function(parent: Item): Item — the screen, made as a child of `parent`.
    Q_PROPERTY(QJSValue build READ build WRITE setBuild NOTIFY buildChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QVariant identity READ identity WRITE setIdentity NOTIFY identityChanged)
    Q_PROPERTY(QQuickItem *screen READ screen NOTIFY screenChanged)

public:
    explicit ScreenHost(QQuickItem *parent = nullptr);

    QJSValue build() const { return m_build; }
    void setBuild(const QJSValue &build);
    bool isActive() const { return m_active; }
    void setActive(bool active);
    QVariant identity() const { return m_identity; }
    void setIdentity(const QVariant &identity);
    QQuickItem *screen() const { return m_screen; }

signals:
    void buildChanged();
    void activeChanged();
    void identityChanged();
    void screenChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void rebuild();
    void remove();
    void fitScreen();

    QJSValue m_build;
    bool m_active = true;
    QVariant m_identity;
    QPointer<QQuickItem> m_screen;
};
