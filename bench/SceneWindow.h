#pragma once

#include "LoopWait.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

// For a floor's program: the window `scene` (QML whose root is a Window)
// makes, once it has drawn and rests; none if it fails to.
inline QQuickWindow *restingSceneWindow(QQmlApplicationEngine &engine, const char *scene)
{
    engine.loadData(scene);
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    return window && quietInLoop(window, 600, 10000) ? window : nullptr;
}
