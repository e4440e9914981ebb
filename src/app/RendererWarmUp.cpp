/*
 * Counts the window's frameSwapped signals down from `frames` in a shared counter. When the count
 * reaches zero, it disconnects and warms up the renderer once. With `frames` at 3, this happens on
 * the third swap; with 0 or less, on the first.
 */
#include "app/RendererWarmUp.h"

#include "formulo/RenderingWorker.h"

#include <QQuickWindow>

#include <memory>

void warmUpRendererAfterFrames(QQuickWindow &window, int frames)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto left = std::make_shared<int>(frames);
    *connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [connection, left] {
        if (--*left > 0)
            return;
        QObject::disconnect(*connection);
        Formulo::RenderingWorker::warmUp();
    });
}
