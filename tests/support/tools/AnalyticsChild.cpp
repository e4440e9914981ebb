// Starts the analytics as the app's launch does and logs usage events, then
// waits to be ended. Prints "logged"
// once per event after it is logged, and "ready" when the events are all
// logged and SIGTERM/SIGINT end it as they end the app.
//
// Usage: AnalyticsChild <records folder> <number of events>

#include "app/QuitOnSignals.h"
#include "common/Logger.h"
#include "platform/JsonLinesFile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: AnalyticsChild <records folder> <number of events>\n");
        return 2;
    }
    JsonLinesFile::setDirectory(arguments.at(1));
    QuitOnSignals::install();

    // The launch's first user property, which starts the analytics client.
    Logger::setUserProperty(QStringLiteral("body_font_size"), QStringLiteral("17"));
    const int count = arguments.at(2).toInt();
    for (int index = 0; index < count; ++index) {
        Logger::logEvent(QStringLiteral("child_event"), QMap<QString, QString>{{"index", QString::number(index)}});
        std::printf("logged\n");
        std::fflush(stdout);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
