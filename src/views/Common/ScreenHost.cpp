/*
 * Builds, fits and discards one screen item. After completion, a change of active or identity
 * calls rebuild, which removes the old screen, calls the builder with the host, takes ownership of
 * the item it returns and sizes it; a new builder rebuilds only when no screen is held. Geometry
 * changes refit the screen to the host.
 */
#include "views/Common/ScreenHost.h"

#include <QLoggingCategory>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcScreenHost, "varlo.screens")

ScreenHost::ScreenHost(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void ScreenHost::setBuild(const QJSValue &build)
{
    m_build = build;
    emit buildChanged();
    // With a screen already built, a new builder takes effect only at the next rebuild.
    if (isComponentComplete() && !m_screen)
        rebuild();
}

void ScreenHost::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
    if (isComponentComplete())
        rebuild();
}

void ScreenHost::setIdentity(const QVariant &identity)
{
    if (m_identity == identity)
        return;
    m_identity = identity;
    emit identityChanged();
    if (isComponentComplete())
        rebuild();
}

void ScreenHost::componentComplete()
{
    QQuickItem::componentComplete();
    rebuild();
}

void ScreenHost::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    fitScreen();
}

void ScreenHost::rebuild()
{
    remove();
    if (!m_active || !m_build.isCallable())
        return;
    QQmlEngine *engine = qmlEngine(this);
    if (!engine) {
        qCWarning(lcScreenHost) << "A screen host needs a QML engine";
        return;
    }
    // The host goes in as the builder's parent argument; a thrown error comes back as an error
    // value.
    const QJSValue made = m_build.call({engine->newQObject(this)});
    if (made.isError()) {
        qCWarning(lcScreenHost) << "Building a screen failed:" << made.toString();
        return;
    }
    // A result that is not an item leaves the host without a screen, and no warning.
    m_screen = qobject_cast<QQuickItem *>(made.toQObject());
    if (!m_screen)
        return;
    // The host owns its screen, not the JavaScript collector.
    QQmlEngine::setObjectOwnership(m_screen, QQmlEngine::CppOwnership);
    m_screen->setParent(this);
    m_screen->setParentItem(this);
    fitScreen();
    emit screenChanged();
}

void ScreenHost::remove()
{
    if (!m_screen)
        return;
    QQuickItem *screen = m_screen;
    m_screen = nullptr;
    screen->setParentItem(nullptr);
    screen->setVisible(false);
    // Later, since the screen may be running the handler that replaced it.
    screen->deleteLater();
    emit screenChanged();
}

void ScreenHost::fitScreen()
{
    if (!m_screen)
        return;
    m_screen->setPosition(QPointF(0, 0));
    m_screen->setSize(size());
}
