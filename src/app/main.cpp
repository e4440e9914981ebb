#include "app/UiFont.h"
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

    QQmlApplicationEngine engine;
    ResourceImageProvider::installInto(engine);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Varlo/app/AppWindow.qml")));
    return app.exec();
}
