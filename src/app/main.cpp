#include "app/AppDelegate.h"
#include "app/OfflineNetworkAccess.h"
#include "app/UiFont.h"
#include "app/ViewsBuilder.h"
#include "common/ResourceImageProvider.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Varlo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Varlo"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VARLO_SHORT_VERSION));
    UiFont::install();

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
    return app.exec();
}
