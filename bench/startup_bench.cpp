// A returning student's launch: from the process's start to the first frame
// that draws Home's tiles beneath the fading splash (the splash's fade starts
// on that frame, a hair below opaque, so Home is barely seen yet), against
// an empty Qt Quick window's first frame (a program of its own, linked
// against Qt Quick alone). Beside it: the first frame on which Home is at
// least half visible, with the length of the splash's fade, and, for
// reading, the app's splash frame and a floor, a program like the anchor
// whose first frame draws Home's kinds of things (what building their
// shaders costs a software renderer before any work of the app's own). Each
// a fresh process, interleaved in one run; the app's stores live in a
// temporary folder. Then, for reading, the anchor and Home beneath the
// splash on the first session after installing: with Mesa's shader cache
// and Qt's empty, each run its own.
// Run on a display, e.g.
// `Xvfb :16 & DISPLAY=:16 build/bench/startup_bench [rounds]`.
// Not a test: prints figures for people to read.

#include "FirstFrameReport.h"
#include "ShaderCaches.h"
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
// Home's first frame beneath the fading splash, at most this times the empty window's first frame
constexpr double target = 1.5;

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

// How much of Home shows through the splash: 0 while it is not drawn or
// lies beneath an opaque splash, 1 once the splash is gone.
double homeShown(QQuickWindow *window)
{
    QQuickItem *tile = named(window->contentItem(), QStringLiteral("tile_%1").arg(int(CategoryModel::maths)));
    if (!tile || !tile->isVisible() || tile->width() <= 0 || tile->height() <= 0)
        return 0;
    QQuickItem *splash = named(window->contentItem(), QStringLiteral("splash"));
    return splash && splash->isVisible() ? 1 - splash->opacity() : 1;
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
    return reportFirstFrame(window, {{"home drawn", [window] { return homeShown(window) > 0; }},
                                     {"home half", [window] { return homeShown(window) >= 0.5; }},
                                     {"home whole", [window] { return homeShown(window) >= 1; }}});
}

// Milliseconds from the start; < 0 when not seen. The anchor has only its first frame.
struct Times
{
    double firstFrame = -1;
    double homeDrawn = -1; // beneath the fading splash
    double homeHalf = -1;  // at least half visible
    double homeWhole = -1; // the splash gone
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
    while (times.firstFrame < 0 || (waitsForShown && times.homeWhole < 0)) {
        if (!child.canReadLine() && !child.waitForReadyRead(30000))
            return {};
        const double elapsed = timer.nsecsElapsed() / 1e6;
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line == "first frame")
                times.firstFrame = elapsed;
            else if (line == "home drawn")
                times.homeDrawn = elapsed;
            else if (line == "home half")
                times.homeHalf = elapsed;
            else if (line == "home whole")
                times.homeWhole = elapsed;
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
    const auto measureEmpty = [&](const QProcessEnvironment &in) {
        return timeToFrames(emptyWindow, {}, in, false).firstFrame;
    };
    const auto measureDrawn = [&] { return timeToFrames(drawnWindow, {}, environment, false).firstFrame; };
    const auto measureApp = [&](const QProcessEnvironment &in) {
        return timeToFrames(QCoreApplication::applicationFilePath(), {QString::fromLatin1(childOption)}, in, true);
    };
    ShaderCaches caches;
    // One of each first, unmeasured: the first app run also makes its stores.
    measureEmpty(environment);
    measureDrawn();
    measureApp(environment);

    QList<double> empty, drawn, splash, homeDrawn, homeHalf, fades, freshEmpty, freshHome;
    for (int round = 0; round < rounds; ++round) {
        empty.append(measureEmpty(environment));
        drawn.append(measureDrawn());
        const Times app = measureApp(environment);
        splash.append(app.firstFrame);
        homeDrawn.append(app.homeDrawn);
        homeHalf.append(app.homeHalf);
        fades.append(app.homeWhole < 0 || app.homeDrawn < 0 ? -1 : app.homeWhole - app.homeDrawn);
        freshEmpty.append(measureEmpty(caches.environment(ShaderCaches::cold, environment)));
        freshHome.append(measureApp(caches.environment(ShaderCaches::cold, environment)).homeDrawn);
    }
    for (const QList<double> *figures : {&empty, &drawn, &splash, &homeDrawn, &homeHalf, &fades, &freshEmpty, &freshHome}) {
        if (std::any_of(figures->begin(), figures->end(), [](double ms) { return ms < 0; })) {
            std::fputs("startup_bench: a child showed no frame (is a display set?)\n", stderr);
            return 1;
        }
    }
    // Each round's runs went back to back, under the same load.
    const auto ratios = [&](const QList<double> &times, const QList<double> &anchors) {
        QList<double> perRound;
        for (int round = 0; round < rounds; ++round)
            perRound.append(times[round] / anchors[round]);
        return spread(perRound);
    };
    const Spread e = spread(empty), d = spread(drawn), s = spread(splash), h = spread(homeDrawn),
                 half = spread(homeHalf), fade = spread(fades);
    const Spread sr = ratios(splash, empty), fr = ratios(drawn, empty), hr = ratios(homeDrawn, empty),
                 halfr = ratios(homeHalf, empty), freshr = ratios(freshHome, freshEmpty);
    const Spread fe = spread(freshEmpty), fh = spread(freshHome);
    std::printf("A returning student's launch, start to frame, %d interleaved runs; min / median / max\n", rounds);
    std::printf("  anchor: empty Qt Quick window, first frame            %7.1f / %7.1f / %7.1f ms\n", e.min, e.median,
                e.max);
    std::printf("  floor: a window drawing Home's kinds                  %7.1f / %7.1f / %7.1f ms\n", d.min, d.median,
                d.max);
    std::printf("  app, the splash's first frame                         %7.1f / %7.1f / %7.1f ms\n", s.min, s.median,
                s.max);
    std::printf("  app, first frame drawing Home beneath the fading splash %5.1f / %7.1f / %7.1f ms\n", h.min,
                h.median, h.max);
    std::printf("  app, first frame with Home at least half visible      %7.1f / %7.1f / %7.1f ms\n", half.min,
                half.median, half.max);
    std::printf("  the splash's fade, from Home's first frame to its last %6.1f / %7.1f / %7.1f ms\n", fade.min,
                fade.median, fade.max);
    std::printf("Splash against the empty window, per round: %.2f / %.2f / %.2f\n", sr.min, sr.median, sr.max);
    std::printf("Floor against the empty window, per round: %.2f / %.2f / %.2f\n", fr.min, fr.median, fr.max);
    std::printf("Home drawn beneath the fading splash against the empty window, per round: %.2f / %.2f / %.2f; "
                "target at most %.1f (%s)\n",
                hr.min, hr.median, hr.max, target, hr.median <= target ? "met" : "missed");
    std::printf("Home at least half visible against the empty window, per round: %.2f / %.2f / %.2f "
                "(for reading: it waits for half of the splash's %.0f ms fade)\n",
                halfr.min, halfr.median, halfr.max, fade.median);
    std::printf("The first session after installing, shader caches empty, for reading:\n");
    std::printf("  anchor: empty Qt Quick window, first frame            %7.1f / %7.1f / %7.1f ms\n", fe.min, fe.median,
                fe.max);
    std::printf("  app, first frame drawing Home beneath the fading splash %5.1f / %7.1f / %7.1f ms\n", fh.min,
                fh.median, fh.max);
    std::printf("  Home drawn beneath the fading splash against the empty window, per round: %.2f / %.2f / %.2f\n",
                freshr.min, freshr.median, freshr.max);
    return 0;
}
