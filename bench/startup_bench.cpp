// Start to first frame: the app against an empty Qt Quick window (a program
// of its own, linked against Qt Quick alone), each a fresh process,
// interleaved in one run; the app's stores live in a temporary folder. Run on a display, e.g.
// `Xvfb :16 & DISPLAY=:16 build/bench/startup_bench`.
// Not a test: prints figures for people to read.

#include "FirstFrameReport.h"
#include "app/AppLaunch.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

namespace {

constexpr int rounds = 15;
constexpr double target = 1.3; // at most this times the empty window

const char *const childOption = "--child";

int runApp(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    AppLaunch launch;
    return launch.start() ? reportFirstFrame(launch.window()) : 1;
}

// Milliseconds from starting the process to its first frame; < 0 on failure.
double timeToFirstFrame(const QString &program, const QStringList &arguments,
                        const QProcessEnvironment &environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(program, arguments);
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(30000))
            return -1;
    }
    const double elapsed = timer.nsecsElapsed() / 1e6;
    child.waitForFinished(10000);
    return elapsed;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.value(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], childOption) == 0)
        return runApp(argc, argv);

    QCoreApplication application(argc, argv);
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));

    const QString emptyWindow = QCoreApplication::applicationDirPath() + QStringLiteral("/empty_quick_window");
    const auto measureEmpty = [&] { return timeToFirstFrame(emptyWindow, {}, environment); };
    const auto measureApp = [&] {
        return timeToFirstFrame(QCoreApplication::applicationFilePath(), {QString::fromLatin1(childOption)},
                                environment);
    };
    // One of each first, unmeasured: the first app run also makes its stores.
    measureEmpty();
    measureApp();

    QList<double> empty;
    QList<double> app;
    for (int round = 0; round < rounds; ++round) {
        empty.append(measureEmpty());
        app.append(measureApp());
    }
    if (empty.contains(-1) || app.contains(-1)) {
        std::fputs("startup_bench: a child showed no frame (is a display set?)\n", stderr);
        return 1;
    }
    // Each round's pair ran back to back, under the same load.
    QList<double> ratios;
    for (int round = 0; round < rounds; ++round)
        ratios.append(app[round] / empty[round]);
    const double ratio = median(ratios);
    std::printf("Start to first frame, median of %d interleaved runs\n", rounds);
    std::printf("  anchor: empty Qt Quick window   %7.1f ms\n", median(empty));
    std::printf("  app                             %7.1f ms\n", median(app));
    std::printf("Ratio (median of the rounds' ratios) %.2f; target at most %.1f (%s)\n", ratio, target,
                ratio <= target ? "met" : "missed");
    return 0;
}
