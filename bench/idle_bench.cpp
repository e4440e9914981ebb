// How much of a core the app takes while nobody touches it: the home screen
// (its tutor button's border keeps moving), the home screen under an open
// chat sheet, and another tab. The anchor is an empty Qt Quick window that
// renders every frame (one endlessly turning square): the floor of any
// animation on this machine. Run on a display with the OpenGL scene graph,
// e.g. `Xvfb :16 & DISPLAY=:16 build/bench/idle_bench`.
// Not a test: prints figures for people to read.

#include "support/AppHarness.h"
#include "views/Root/RootNavigation.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

namespace {

constexpr int idleMilliseconds = 3000;
constexpr int rounds = 3;
constexpr double homeTarget = 25.0; // % of a core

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
};

// CPU of the whole process (GUI, render and rasteriser threads) while the
// window sits untouched.
Idle measureIdle(QQuickWindow &window)
{
    QTest::qWait(500); // let opening animations settle
    int frames = 0;
    const auto counter = QObject::connect(&window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    const double before = processCpuSeconds();
    QTest::qWait(idleMilliseconds);
    const double used = processCpuSeconds() - before;
    QObject::disconnect(counter);
    return {100.0 * used / (idleMilliseconds / 1000.0), frames / (idleMilliseconds / 1000.0)};
}

Idle emptyAnimatedWindow()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\n"
                      "Window { width: 390; height: 844; visible: true; color: \"black\"\n"
                      "  Rectangle { width: 20; height: 20; color: \"white\"\n"
                      "    RotationAnimation on rotation { from: 0; to: 360; duration: 5000; loops: Animation.Infinite } } }",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    if (!window || !QTest::qWaitForWindowExposed(window))
        qFatal("idle_bench: the empty window did not show");
    return measureIdle(*window);
}

// The app as a returning student sees it: no onboarding, what's new settled.
Idle app(const std::function<void(AppHarness &)> &arrange)
{
    AppHarness harness;
    harness.store().set(true, QStringLiteral("launchedBefore"));
    harness.store().set(QStringLiteral(VARLO_SHORT_VERSION), QStringLiteral("whatsNewVersion"));
    if (!harness.launch() || !harness.endSplash())
        qFatal("idle_bench: the app did not launch");
    arrange(harness);
    return measureIdle(*harness.window());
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

struct Row
{
    const char *label;
    std::function<Idle()> measure;
    QList<Idle> results;
};

Idle median(QList<Idle> values)
{
    std::sort(values.begin(), values.end(),
              [](const Idle &a, const Idle &b) { return a.corePercent < b.corePercent; });
    return values.value(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(VARLO_SHORT_VERSION));
    QStandardPaths::setTestModeEnabled(true);

    QList<Row> rows{
        {"anchor: empty window, always animating", [] { return emptyAnimatedWindow(); }, {}},
        {"home screen", [] { return app([](AppHarness &) {}); }, {}},
        {"home screen under the chat sheet", [] {
             return app([](AppHarness &harness) {
                 harness.navigation()->setSelectedPromptName(QStringLiteral("essay"));
             });
         }, {}},
        {"history tab", [] {
             return app([](AppHarness &harness) { harness.navigation()->select(QStringLiteral("history")); });
         }, {}},
    };
    // Interleaved rounds: a busy neighbour slows every row alike.
    for (int round = 0; round < rounds; ++round) {
        for (Row &row : rows)
            row.results.append(row.measure());
    }

    std::printf("Idle CPU over %d s, median of %d interleaved rounds (scene graph: %s)\n",
                idleMilliseconds / 1000, rounds, graphicsApiName());
    for (const Row &row : rows) {
        const Idle result = median(row.results);
        std::printf("  %-42s %6.1f %% of a core   %6.1f frames/s\n", row.label, result.corePercent,
                    result.framesPerSecond);
    }
    const double home = median(rows[1].results).corePercent;
    const double covered = std::max(median(rows[2].results).corePercent, median(rows[3].results).corePercent);
    std::printf("Target: home screen at most %.0f %% of a core (%s); covered or another tab about 0 %% (%.1f %%)\n",
                homeTarget, home <= homeTarget ? "met" : "missed", covered);
    return 0;
}
