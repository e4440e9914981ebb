// What the app costs while nobody touches it, against an empty Qt Quick
// window that renders every frame (one 20-point square turning endlessly, a
// full turn in 5 s), the floor of any animation here:
//  - CPU: the home screen (its tutor button's border moves every frame), per
//    frame against the empty window's frame (accepted ceiling: 3.0 times);
//    the home screen under the chat sheet once it has settled (target: only
//    the frames of the focused field's blinking caret), and another tab
//    (target: no frames, about 0 % of a core);
//  - resident memory at rest on the home screen, the app launched as a
//    returning student, its converter warmed, against the empty window's
//    process (accepted ceiling: 2.3 times). That anchor is the start-up
//    benchmark's, empty_quick_window, a program linked against Qt Quick
//    alone: this one links the app and QtTest, whose libraries would
//    swell an anchor run here.
// Two floors print beside them, for reading the figures: the empty window
// over a still window-sized layer (how the home screen's page is drawn), and
// the empty window with the converter warmed as the app warms it. The
// ceilings sit above where the figures rest, near those floors, so that a
// regression shows as missed.
// Every row runs in a process of its own, and rows run interleaved, so a
// busy neighbour slows each alike. Run on a display with the OpenGL scene
// graph, e.g.
// `Xvfb :16 & DISPLAY=:16 build/bench/idle_bench [--seconds 30]`.
// Not a test: prints figures for people to read.

#include "ProcessMemory.h"
#include "Spread.h"

#include "app/AppLaunch.h"
#include "common/KeyValueStore.h"
#include "formulo/RenderingWorker.h"
#include "support/AppHarness.h"
#include "views/Root/RootNavigation.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

namespace {

constexpr int rounds = 3;
constexpr double frameCeiling = 3.0;   // a home frame against an empty window's
constexpr double restingCeiling = 2.3; // resident memory against the empty window's
// Long enough for the converter's warm-up after the first frame to end.
constexpr int restMilliseconds = 20000;

// How the anchor animates, said in the output.
const char *const anchorMotion = "a 20-point square turning, 360 degrees every 5 s";

const char *const emptyWindowQml =
        "import QtQuick\n"
        "Window { width: 390; height: 844; visible: true; color: \"black\"\n"
        "  Rectangle { width: 20; height: 20; color: \"white\"\n"
        "    RotationAnimation on rotation { from: 0; to: 360; duration: 5000; loops: Animation.Infinite } } }";

// The same window over a still layer as large as itself: each frame draws
// the whole picture again, the least a screen drawn from one layer costs.
const char *const stillLayerWindowQml =
        "import QtQuick\n"
        "Window { width: 390; height: 844; visible: true; color: \"black\"\n"
        "  Rectangle { anchors.fill: parent; layer.enabled: true\n"
        "    gradient: Gradient { GradientStop { position: 0; color: \"#24242d\" }\n"
        "                         GradientStop { position: 1; color: \"#0b0b10\" } } }\n"
        "  Rectangle { width: 20; height: 20; color: \"white\"\n"
        "    RotationAnimation on rotation { from: 0; to: 360; duration: 5000; loops: Animation.Infinite } } }";

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Idle
{
    double corePercent = 0;
    double framesPerSecond = 0;
    double msPerFrame() const { return framesPerSecond > 0 ? 10.0 * corePercent / framesPerSecond : 0; }
};

// Sleeps in the event loop until the time is up. QTest::qWait wakes every
// 10 ms to poll, which would be counted as the idle app's CPU and would
// hold back the app's own timers and frames between the polls.
void idleFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU of the whole process (GUI, render and rasteriser threads) while the
// window sits untouched.
Idle measureIdle(QQuickWindow &window, int milliseconds)
{
    idleFor(1000); // let opening animations settle
    int frames = 0;
    const auto counter = QObject::connect(&window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    const double before = processCpuSeconds();
    idleFor(milliseconds);
    const double used = processCpuSeconds() - before;
    QObject::disconnect(counter);
    return {100.0 * used / (milliseconds / 1000.0), frames / (milliseconds / 1000.0)};
}

Idle animatedWindow(const char *qml, int milliseconds)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    std::unique_ptr<QObject> object(component.create());
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    if (!window || !QTest::qWaitForWindowExposed(window))
        qFatal("idle_bench: the window did not show");
    return measureIdle(*window, milliseconds);
}

// The app as a returning student sees it: no onboarding, what's new settled.
Idle app(const std::function<void(AppHarness &)> &arrange, int milliseconds)
{
    AppHarness harness;
    harness.store().set(true, QStringLiteral("launchedBefore"));
    harness.store().set(QStringLiteral(VARLO_SHORT_VERSION), QStringLiteral("whatsNewVersion"));
    if (!harness.launch() || !harness.endSplash())
        qFatal("idle_bench: the app did not launch");
    arrange(harness);
    // The converter's warm-up after the first frame is start-up work, not idling.
    Formulo::RenderingWorker::pool().waitForDone();
    return measureIdle(*harness.window(), milliseconds);
}

// The chat sheet over the home screen, fully open: the border beneath has stopped.
void openSettledSheet(AppHarness &harness)
{
    harness.navigation()->setSelectedPromptName(QStringLiteral("essay"));
    QQuickItem *border = harness.item(QStringLiteral("tutorButtonBorder"));
    if (!border || !QTest::qWaitFor([border] { return !border->property("active").toBool(); }, 10000))
        qFatal("idle_bench: the chat sheet did not settle over the home screen");
}

const char *graphicsApiName()
{
    QQuickWindow window;
    switch (window.rendererInterface()->graphicsApi()) {
    case QSGRendererInterface::Software: return "software";
    case QSGRendererInterface::OpenGL: return "OpenGL";
    default: return "other";
    }
}

// In a child: prints the resident size after resting, then quits.
int restAndReport(const QString &what)
{
    std::unique_ptr<QQmlApplicationEngine> converter;
    std::unique_ptr<AppLaunch> launch;
    if (what == QLatin1String("converter")) {
        converter = std::make_unique<QQmlApplicationEngine>();
        converter->loadData(emptyWindowQml);
        if (converter->rootObjects().isEmpty())
            return 1;
        QObject::connect(qobject_cast<QQuickWindow *>(converter->rootObjects().first()), &QQuickWindow::frameSwapped,
                         qApp, &Formulo::RenderingWorker::warmUp, Qt::SingleShotConnection);
    } else {
        launch = std::make_unique<AppLaunch>();
        KeyValueStore::standard().set(true, QStringLiteral("launchedBefore"));
        KeyValueStore::standard().set(QStringLiteral(VARLO_SHORT_VERSION), QStringLiteral("whatsNewVersion"));
        if (!launch->start())
            return 1;
    }
    QTimer::singleShot(restMilliseconds, [] {
        std::printf("%.0f\n", statusBytes("VmRSS:"));
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

// A fresh child's resident size at rest; < 0 on failure. The anchor is a
// program of its own; the other rows are children of this one.
double restingBytes(const QString &what, const QProcessEnvironment &environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (what == QLatin1String("anchor"))
        child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/empty_quick_window"),
                    {QStringLiteral("--rest"), QString::number(restMilliseconds)});
    else
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--rest"), what});
    if (!child.waitForFinished(restMilliseconds + 60000) || child.exitCode() != 0)
        return -1;
    bool ok = false;
    const double bytes = child.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? bytes : -1;
}

// The CPU rows, in the order they print; each runs in a child of its own.
enum CpuRow { anchorRow, floorRow, homeRow, underSheetRow, historyRow, cpuRowCount };

const char *cpuRowLabel(int row)
{
    switch (row) {
    case anchorRow: return "anchor: empty window, always animating";
    case floorRow: return "floor: the same over a still full layer";
    case homeRow: return "home screen";
    case underSheetRow: return "home screen under the settled chat sheet";
    default: return "history tab";
    }
}

Idle measureCpuRow(int row, int milliseconds)
{
    switch (row) {
    case anchorRow: return animatedWindow(emptyWindowQml, milliseconds);
    case floorRow: return animatedWindow(stillLayerWindowQml, milliseconds);
    case homeRow: return app([](AppHarness &) {}, milliseconds);
    case underSheetRow: return app(openSettledSheet, milliseconds);
    default:
        return app([](AppHarness &harness) { harness.navigation()->select(QStringLiteral("history")); },
                   milliseconds);
    }
}

// In a child: prints one row's figures ("percent frames-per-second"), then quits.
int idleAndReport(int row, int milliseconds)
{
    QStandardPaths::setTestModeEnabled(true);
    const Idle idle = measureCpuRow(row, milliseconds);
    std::printf("%f %f\n", idle.corePercent, idle.framesPerSecond);
    std::fflush(stdout);
    return 0;
}

// A fresh child's figures for one row; nothing on failure.
std::optional<Idle> idleInChild(int row, int milliseconds)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--cpu"), QString::number(row), QString::number(milliseconds)});
    if (!child.waitForFinished(milliseconds + 120000) || child.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    bool percentOk = false, fpsOk = false;
    const Idle idle{figures.value(0).toDouble(&percentOk), figures.value(1).toDouble(&fpsOk)};
    return percentOk && fpsOk ? std::optional(idle) : std::nullopt;
}

void measureCpu(int milliseconds)
{
    QList<QList<Idle>> results(cpuRowCount);
    for (int round = 0; round < rounds; ++round) {
        for (int row = 0; row < cpuRowCount; ++row) {
            // A launch can miss its bounds on a machine busy with others' work: once more then.
            std::optional<Idle> idle = idleInChild(row, milliseconds);
            for (int retry = 0; !idle && retry < 2; ++retry)
                idle = idleInChild(row, milliseconds);
            if (!idle) {
                std::fprintf(stderr, "idle_bench: the child for \"%s\" failed (is a display set?)\n",
                             cpuRowLabel(row));
                return;
            }
            results[row].append(*idle);
        }
    }

    std::printf("Idle CPU over %d s windows, %d interleaved rounds, each row a process of its own "
                "(scene graph: %s); min / median / max\n",
                milliseconds / 1000, rounds, graphicsApiName());
    std::printf("  the anchor animates %s\n", anchorMotion);
    for (int row = 0; row < cpuRowCount; ++row) {
        QList<double> percent, fps, perFrame;
        for (const Idle &idle : results[row]) {
            percent.append(idle.corePercent);
            fps.append(idle.framesPerSecond);
            perFrame.append(idle.msPerFrame());
        }
        const Spread p = spread(percent), f = spread(fps), m = spread(perFrame);
        std::printf("  %-42s %5.1f / %5.1f / %5.1f %% of a core   %5.1f / %5.1f / %5.1f frames/s   "
                    "%5.2f / %5.2f / %5.2f ms per frame\n",
                    cpuRowLabel(row), p.min, p.median, p.max, f.min, f.median, f.max, m.min, m.median, m.max);
    }
    const auto perFrameRatio = [&results](int row) {
        QList<double> ratios;
        for (int round = 0; round < rounds; ++round)
            ratios.append(results[row][round].msPerFrame() / results[anchorRow][round].msPerFrame());
        return spread(ratios);
    };
    const Spread ratio = perFrameRatio(homeRow), floor = perFrameRatio(floorRow);
    std::printf("Home frame against the empty window's, per round: %.2f / %.2f / %.2f; accepted ceiling %.1f (%s)\n",
                ratio.min, ratio.median, ratio.max, frameCeiling, ratio.median <= frameCeiling ? "met" : "missed");
    std::printf("  floor, a still full layer against the empty window: %.2f / %.2f / %.2f\n", floor.min,
                floor.median, floor.max);
    // The chat sheet opens with its field focused, so its caret blinks: a
    // frame each time it shows or hides, and nothing else is drawn.
    const double caretFrames = 2000.0 / QGuiApplication::styleHints()->cursorFlashTime();
    for (int row : {underSheetRow, historyRow}) {
        QList<double> percent, fps;
        for (const Idle &idle : results[row]) {
            percent.append(idle.corePercent);
            fps.append(idle.framesPerSecond);
        }
        const Spread p = spread(percent), f = spread(fps);
        if (row == underSheetRow) {
            std::printf("%s: median %.1f %% of a core, %.2f frames/s; target only the caret's blink, at most "
                        "%.2f frames/s (%s)\n",
                        cpuRowLabel(row), p.median, f.median, caretFrames,
                        f.median <= caretFrames + 0.05 ? "met" : "missed");
        } else {
            std::printf("%s: median %.1f %% of a core, %.2f frames/s; target no frames, about 0 %% (%s)\n",
                        cpuRowLabel(row), p.median, f.median, f.max == 0 && p.median < 1 ? "met" : "missed");
        }
    }
    std::fflush(stdout);
}

void measureResting()
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *folder : {"DATA", "CONFIG", "CACHE"}) {
        environment.insert(QStringLiteral("XDG_%1_HOME").arg(QLatin1String(folder)),
                           home.filePath(QLatin1String(folder).toString().toLower()));
    }
    QList<double> anchor, converter, app, ratios, floorRatios;
    for (int round = 0; round < rounds; ++round) {
        anchor.append(restingBytes(QStringLiteral("anchor"), environment));
        converter.append(restingBytes(QStringLiteral("converter"), environment));
        app.append(restingBytes(QStringLiteral("app"), environment));
        if (anchor.last() <= 0 || converter.last() <= 0 || app.last() <= 0) {
            std::fputs("idle_bench: a resting child failed (is a display set?)\n", stderr);
            return;
        }
        ratios.append(app.last() / anchor.last());
        floorRatios.append(converter.last() / anchor.last());
    }
    constexpr double mib = 1024.0 * 1024.0;
    const Spread a = spread(anchor), c = spread(converter), b = spread(app), r = spread(ratios),
                 f = spread(floorRatios);
    std::printf("Resident at rest after %d s, %d interleaved rounds; min / median / max\n", restMilliseconds / 1000,
                rounds);
    std::printf("  anchor: empty window, always animating, linked against Qt Quick alone\n"
                "                                           %6.1f / %6.1f / %6.1f MiB\n", a.min / mib,
                a.median / mib, a.max / mib);
    std::printf("  floor: the same in this program (app and QtTest linked), its converter warmed\n"
                "                                           %6.1f / %6.1f / %6.1f MiB\n", c.min / mib,
                c.median / mib, c.max / mib);
    std::printf("  app on the home screen                   %6.1f / %6.1f / %6.1f MiB\n", b.min / mib,
                b.median / mib, b.max / mib);
    std::printf("App against the empty window: %.2f / %.2f / %.2f; accepted ceiling %.1f (%s)\n", r.min, r.median,
                r.max, restingCeiling, r.median <= restingCeiling ? "met" : "missed");
    std::printf("  floor, the empty window with a warm converter against it: %.2f / %.2f / %.2f\n", f.min,
                f.median, f.max);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 2 && arguments[1] == QLatin1String("--rest"))
        return restAndReport(arguments[2]);
    if (arguments.size() > 3 && arguments[1] == QLatin1String("--cpu")) {
        QCoreApplication::setApplicationVersion(QStringLiteral(VARLO_SHORT_VERSION));
        return idleAndReport(arguments[2].toInt(), arguments[3].toInt());
    }

    QCoreApplication::setApplicationVersion(QStringLiteral(VARLO_SHORT_VERSION));
    QStandardPaths::setTestModeEnabled(true);
    int seconds = 30;
    if (arguments.size() > 2 && arguments[1] == QLatin1String("--seconds"))
        seconds = std::max(1, arguments[2].toInt());
    measureCpu(seconds * 1000);
    measureResting();
    return 0;
}
