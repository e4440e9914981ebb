/*
 * Runs the app: process setup around making the application object, then the event loop while the
 * launch lives, then exit through the launch.
 */
#include "app/AppLaunch.h"
#include "app/QuitOnSignals.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

int main(int argc, char *argv[])
{
    QuitOnSignals::ignoreFileSizeLimit();
    QGuiApplication app(argc, argv);
    QuitOnSignals::install();
    int code = 0;
    {
        AppLaunch launch;
        // A failed start exits with 1 and never enters the event loop.
        if (!launch.start())
            return 1;
        code = app.exec();
    }
    return AppLaunch::endProcess(code);
}
