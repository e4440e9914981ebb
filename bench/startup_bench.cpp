// A returning student's launch: from the process's start to the first frame
// in which Home's tiles are drawn (shown, not covered whole by the splash),
// against an empty Qt Quick window's first frame (a program of its own,
// linked against Qt Quick alone). Beside it, for reading: the app's splash
// frame, and a floor, a program like the anchor whose first frame draws
// Home's kinds of things (what building their shaders costs a software
// renderer before any work of the app's own). Each a fresh process,
// interleaved in one run; the app's stores live in a temporary folder.
// Run on a display, e.g.
// `Xvfb :16 & DISPLAY=:16 build/bench/startup_bench [rounds]`.
// Not a test: prints figures for people to read.

#include "FirstFrameReport.h"
#include "Spread.h"
#include "app/AppLaunch.h"
#include "common/KeyValueStore.h"
#include "common/chat/CategoryModel.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

namespace {

constexpr int defaultRounds = 15;
constexpr double target = 1.5; // Home's tiles, at most this times the empty window's first frame

const char *const childOption = "--child";

// The first item below `item` named `name`, in tree order.
QQuickItem *named(QQuickItem *item, const QString &name)
{
    if (!item || item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = named(child, name))
            return found;
    }
    return nullptr;
}

// Home's tiles are drawn and not hidden whole beneath the splash.
bool homeTilesShown(QQuickWindow *window)
{
    QQuickItem *splash = named(window->contentItem(), QStringLiteral("splash"));
    if (splash && splash->isVisible() && splash->opacity() >= 1)
        return false;
    QQuickItem *tile = named(window->contentItem(), QStringLiteral("tile_%1").arg(int(CategoryModel::maths)));
    return tile && tile->isVisible() && tile->width() > 0 && tile->height() > 0;
}

int runApp(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    AppLaunch launch;
    // A returning student's: the tabs, not the onboarding, follow the splash.
    KeyValueStore::standard().set(true, QStringLiteral("launchedBefore"));
    KeyValueStore::standard().set(QStringLiteral(VARLO_SHORT_VERSION), QStringLiteral("whatsNewVersion"));
    if (!launch.start())
        return 1;
    QQuickWindow *window = launch.window();
    return reportFirstFrame(window, [window] { return homeTilesShown(window); });
}

struct Times
{
    double firstFrame = -1; // ms from the start
    double shown = -1;      // the app's Home tiles; the anchor has none
};

// Milliseconds from starting the process to the lines it reports; < 0 on failure.
Times timeToFrames(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                   bool waitsForShown)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(program, arguments);
    Times times;
    while (times.firstFrame < 0 || (waitsForShown && times.shown < 0)) {
        if (!child.canReadLine() && !child.waitForReadyRead(30000))
            return {};
        const double elapsed = timer.nsecsElapsed() / 1e6;
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line == "first frame")
                times.firstFrame = elapsed;
            else if (line == "shown")
                times.shown = elapsed;
        }
    }
    child.waitForFinished(10000);
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], childOption) == 0)
        return runApp(argc, argv);

    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : defaultRounds;
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));

    const QString emptyWindow = QCoreApplication::applicationDirPath() + QStringLiteral("/empty_quick_window");
    const QString drawnWindow = QCoreApplication::applicationDirPath() + QStringLiteral("/drawn_quick_window");
    const auto measureEmpty = [&] { return timeToFrames(emptyWindow, {}, environment, false).firstFrame; };
    const auto measureDrawn = [&] { return timeToFrames(drawnWindow, {}, environment, false).firstFrame; };
    const auto measureApp = [&] {
        return timeToFrames(QCoreApplication::applicationFilePath(), {QString::fromLatin1(childOption)},
                            environment, true);
    };
    // One of each first, unmeasured: the first app run also makes its stores.
    measureEmpty();
    measureDrawn();
    measureApp();

    QList<double> empty, drawn, splash, homeTiles;
    for (int round = 0; round < rounds; ++round) {
        empty.append(measureEmpty());
        drawn.append(measureDrawn());
        const Times app = measureApp();
        splash.append(app.firstFrame);
        homeTiles.append(app.shown);
    }
    if (empty.contains(-1) || drawn.contains(-1) || splash.contains(-1) || homeTiles.contains(-1)) {
        std::fputs("startup_bench: a child showed no frame (is a display set?)\n", stderr);
        return 1;
    }
    // Each round's runs went back to back, under the same load.
    QList<double> homeRatios, splashRatios, floorRatios;
    for (int round = 0; round < rounds; ++round) {
        homeRatios.append(homeTiles[round] / empty[round]);
        splashRatios.append(splash[round] / empty[round]);
        floorRatios.append(drawn[round] / empty[round]);
    }
    const Spread e = spread(empty), d = spread(drawn), s = spread(splash), h = spread(homeTiles),
                 sr = spread(splashRatios), fr = spread(floorRatios), hr = spread(homeRatios);
    std::printf("A returning student's launch, start to frame, %d interleaved runs; min / median / max\n", rounds);
    std::printf("  anchor: empty Qt Quick window, first frame  %7.1f / %7.1f / %7.1f ms\n", e.min, e.median, e.max);
    std::printf("  floor: a window drawing Home's kinds        %7.1f / %7.1f / %7.1f ms\n", d.min, d.median, d.max);
    std::printf("  app, the splash's first frame               %7.1f / %7.1f / %7.1f ms\n", s.min, s.median, s.max);
    std::printf("  app, first frame with Home's tiles          %7.1f / %7.1f / %7.1f ms\n", h.min, h.median, h.max);
    std::printf("Splash against the empty window, per round: %.2f / %.2f / %.2f\n", sr.min, sr.median, sr.max);
    std::printf("Floor against the empty window, per round: %.2f / %.2f / %.2f\n", fr.min, fr.median, fr.max);
    std::printf("Home's tiles against the empty window, per round: %.2f / %.2f / %.2f; target at most %.1f (%s)\n",
                hr.min, hr.median, hr.max, target, hr.median <= target ? "met" : "missed");
    return 0;
}
