#include "app/AppDelegate.h"
#include "app/OfflineNetworkAccess.h"
#include "app/QuitOnSignals.h"
#include "app/RendererWarmUp.h"
#include "app/UiFont.h"
#include "app/ViewsBuilder.h"
#include "common/ImageResource.h"
#include "common/ResourceImageProvider.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Varlo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Varlo"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VARLO_SHORT_VERSION));
    QuitOnSignals::install();
    UiFont::install();
    QGuiApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(ImageResource::appIcon().image(QSize(256, 256)))));

    AppDelegate delegate;
    delegate.applicationDidFinishLaunching();

    QQmlApplicationEngine engine;
    OfflineNetworkAccess::installInto(engine);
    ResourceImageProvider::installInto(engine);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    ViewsBuilder &builder = delegate.viewsBuilder();
    QQmlEngine::setObjectOwnership(&builder, QQmlEngine::CppOwnership);
    engine.setInitialProperties({{QStringLiteral("viewsBuilder"), QVariant::fromValue(&builder)}});
    engine.load(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Varlo/app/AppWindow.qml")));
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0)))
        warmUpRendererAfterFirstFrame(*window);
    return app.exec();
}
