#include "support/TestRegistry.h"

#include <QtQml/qqmlextensionplugin.h>

// The app's QML module is a static plugin: each test area imports it once, here.
Q_IMPORT_QML_PLUGIN(VarloPlugin)

int main(int argc, char *argv[])
{
    return TestRegistry::run(argc, argv);
}
