#include "app/RendererWarmUp.h"

#include "formulo/RenderingWorker.h"

#include <QQuickWindow>

#include <memory>

void warmUpRendererAfterFirstFrame(QQuickWindow &window)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [connection] {
        QObject::disconnect(*connection);
        Formulo::RenderingWorker::warmUp();
    });
}
