#include "app/ViewsPreload.h"

#include <QQmlComponent>

ViewsPreload::ViewsPreload(QQmlEngine &engine, const QList<QUrl> &views, QObject *parent)
    : QObject(parent)
{
    // Each component stays, a child of this, so what it loaded stays in the engine's cache.
    for (const QUrl &view : views) {
        auto *component = new QQmlComponent(&engine, view, QQmlComponent::Asynchronous, this);
        if (!component->isLoading())
            continue;
        ++m_loading;
        connect(component, &QQmlComponent::statusChanged, this, [this](QQmlComponent::Status status) {
            if (status != QQmlComponent::Loading)
                loaded();
        });
    }
}

void ViewsPreload::loaded()
{
    if (--m_loading == 0)
        emit readyChanged();
}
