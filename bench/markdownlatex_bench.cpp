// Times the first build of a MarkdownLaTeX answer view with 0, 5 and 20
// equations of mixed kinds, with its equations never seen before (cold) and
// already in the render cache (cached), against a 16 ms frame; then the roads
// of a reply: typeset on the renderer's worker before the view is built,
// against the view typesetting on the main thread; and the app's answer list,
// laid out on the worker before it is built. Not a test: prints figures.

#include "Spread.h"
#include "StallWatch.h"

#include "formulo/AnswerLayouts.h"
#include "formulo/MathJax.h"
#include "formulo/RenderingWorker.h"
#include "formulo/ViewFont.h"
#include "support/HeadlessByDefault.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr int runs = 15;
constexpr double frameMs = 16.0;

double median(const QList<double> &values)
{
    return spread(values).median;
}

// One equation of a kind that turns with `index` (fractions, matrices,
// roots, long sums, integrals, cases), its numbers new for each `n`.
QString variedEquation(int index, int n)
{
    switch (index % 6) {
    case 0: return QStringLiteral("\\frac{%1}{%2} + \\frac{%2}{%3}").arg(n).arg(n + 1).arg(n + 2);
    case 1: return QStringLiteral("\\begin{pmatrix} %1 & %2 \\\\ %3 & %4 \\end{pmatrix}").arg(n).arg(n + 1).arg(n + 2).arg(n + 3);
    case 2: return QStringLiteral("\\sqrt{%1 + \\sqrt[3]{%2}}").arg(n).arg(2 * n);
    case 3: return QStringLiteral("\\sum_{k=1}^{%1} \\left(k^2 + \\frac{k}{%2}\\right) = %3").arg(n).arg(n + 1).arg(3 * n);
    case 4: return QStringLiteral("\\int_{0}^{%1} e^{-x^2}\\,dx").arg(n);
    default: return QStringLiteral("f(x) = \\begin{cases} x^{%1} & x \\ge 0 \\\\ -x & x < 0 \\end{cases}").arg(n);
    }
}

// An answer of prose with `equations` equations of mixed kinds, about a
// third of them on lines of their own; `seed` makes every equation new.
QString answer(int equations, int seed)
{
    QString text = QStringLiteral("## Solving the problem\n\nFirst we read the question **carefully** and note "
                                  "what is given and what is asked.\n\n");
    for (int i = 0; i < equations; ++i) {
        const QString equation = variedEquation(i, seed * 100 + i);
        if (i % 3 == 2)
            text += QStringLiteral("Then\n$$%1$$\n\n").arg(equation);
        else
            text += QStringLiteral("The value $%1$ follows from step %2.\n\n").arg(equation).arg(i + 1);
    }
    text += QStringLiteral("- check the units\n- check the sign\n\nThat is the answer.");
    return text;
}

const char *verdict(bool met)
{
    return met ? "met" : "missed";
}

struct Timing
{
    double create = 0; // the component made: parse, typeset, image draw, layout
    double frame = 0;  // made and drawn in a first frame
};

constexpr const char *answerView = "import Formulo\nMarkdownLaTeX { width: 358; fontSize: 17 }";
// The app's answer list as the chat's preview shows it, and whole.
constexpr const char *previewList = "import Formulo\nMarkdownLaTeXList { width: 358; height: 190; fontSize: 17; "
                                    "maxHeight: 190; interactive: false }";
constexpr const char *wholeList = "import Formulo\nMarkdownLaTeXList { width: 358; height: 2000; fontSize: 17; "
                                  "interactive: false }";
// Qt's own Markdown text, only as a yardstick: the app never shows answers so.
constexpr const char *plainText = "import QtQuick\nText { width: 358; font.pixelSize: 17; wrapMode: Text.Wrap; "
                                  "textFormat: Text.MarkdownText }";

Timing build(QQmlEngine &engine, QQuickWindow &window, const QString &text, const char *qml = answerView)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QQuickItem> item(
        qobject_cast<QQuickItem *>(component.createWithInitialProperties({{"text", text}})));
    item->setParentItem(window.contentItem());
    const double created = timer.nsecsElapsed() / 1e6;
    window.grabWindow();
    return {created, timer.nsecsElapsed() / 1e6};
}

struct Road
{
    double toFrame = 0;      // from the reply's arrival to its first frame
    double longestStall = 0; // the main thread's longest stall meanwhile
};

// The reply arrives at 0: its equations are typeset and drawn on the worker,
// then the view is built and drawn, as the conversation does. Watching for
// stalls wakes the main thread every millisecond, which slows the worker by
// a tenth on a busy machine: the time to the frame is measured unwatched.
Road preloadRoad(QQmlEngine &engine, QQuickWindow &window, const QString &text, bool watchStalls)
{
    QElapsedTimer clock;
    clock.start();
    std::optional<StallWatch> watch;
    if (watchStalls)
        watch.emplace();
    QEventLoop loop;
    Formulo::RenderingWorker::preloadAnswer(
        text, Formulo::PreloadTarget::of(Formulo::viewFont(17), Formulo::RenderingSettings()), &loop,
        [&loop] { loop.quit(); });
    loop.exec();
    const Timing built = build(engine, window, text);
    return {clock.nsecsElapsed() / 1e6, std::max(watch ? watch->longest() : 0.0, built.frame)};
}

// The reply arrives at 0 and its view typesets on the main thread.
Road synchronousRoad(QQmlEngine &engine, QQuickWindow &window, const QString &text)
{
    const Timing built = build(engine, window, text);
    return {built.frame, built.frame};
}

// The options the lists above lay out with.
Formulo::AnswerLayoutOptions listOptions(qreal maxHeight)
{
    Formulo::AnswerLayoutOptions options;
    options.width = 358;
    options.fontSize = 17;
    options.maxHeight = maxHeight;
    return options;
}

// Lays the text out for the list on the worker, as the chat's preloader does.
void prepareList(const QString &text, qreal maxHeight)
{
    QEventLoop loop;
    Formulo::AnswerLayouts::prepare(text, listOptions(maxHeight), &loop, [&loop] { loop.quit(); });
    loop.exec();
}

// The reply arrives at 0: it is typeset and laid out on the worker, then the
// list is built and drawn, as the chat does with its previews.
Road listRoad(QQmlEngine &engine, QQuickWindow &window, const QString &text)
{
    QElapsedTimer clock;
    clock.start();
    StallWatch watch;
    prepareList(text, 190);
    const Timing built = build(engine, window, text, previewList);
    return {clock.nsecsElapsed() / 1e6, std::max(watch.longest(), built.frame)};
}

// A plain Qt Text showing the same Markdown, made and drawn in a first frame.
double plainTextFrame(QQmlEngine &engine, QQuickWindow &window, const QString &text)
{
    return build(engine, window, text, plainText).frame;
}

// An answer with one equation of `depth` nested braces, as a hostile reply would send.
QString nestedAnswer(int depth, int seed)
{
    return QStringLiteral("Look: $%1x_{%2}%3$ and that is all.")
        .arg(QString("{").repeated(depth)).arg(seed).arg(QString("}").repeated(depth));
}

} // namespace

int main(int argc, char *argv[])
{
    useHeadlessByDefault();
    QGuiApplication app(argc, argv);
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(17);
    QGuiApplication::setFont(font);

    QElapsedTimer creation;
    creation.start();
    if (!Formulo::MathJax::shared()) {
        std::fprintf(stderr, "MathJax could not be made\n");
        return 1;
    }
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(390, 2000);
    window.show();
    build(engine, window, answer(1, 999)); // QML types and fonts loaded once
    std::printf("MarkdownLaTeX first build, 358 pt wide, 17 pt text, %d runs each (MathJax made in %.0f ms)\n",
                runs, creation.nsecsElapsed() / 1e6);
    std::printf("  %-11s %-7s %14s %22s %10s\n", "equations", "cache", "create (ms)", "create + frame (ms)",
                "frames");

    for (int equations : {0, 5, 20}) {
        QList<double> coldCreate, coldFrame, cachedCreate, cachedFrame;
        for (int run = 0; run < runs; ++run) {
            const QString text = answer(equations, run + 1);
            const Timing cold = build(engine, window, text);
            const Timing cached = build(engine, window, text);
            coldCreate.append(cold.create);
            coldFrame.append(cold.frame);
            cachedCreate.append(cached.create);
            cachedFrame.append(cached.frame);
        }
        for (const auto &[label, create, frame] :
             {std::tuple{"cold", coldCreate, coldFrame}, std::tuple{"cached", cachedCreate, cachedFrame}}) {
            std::printf("  %-11d %-7s %14.2f %22.2f %10.2f\n", equations, label, median(create), median(frame),
                        median(frame) / frameMs);
        }
    }
    std::printf("  (frames: create + frame over a %.0f ms frame; medians)\n", frameMs);

    // Seeds from 1000 on: equations no run above has seen.
    constexpr int roadRuns = 15;
    QList<double> inTimeFrame, preloadToFrame, preloadStall, syncToFrame, syncStall, roadRatio, cachedFrame,
        plainFrame, listStall, listCachedFrame, listLaidOutFrame, listRatio, viewRatio;
    for (int run = 0; run < roadRuns; ++run) {
        // A reply in time: the worker is done while the loading row runs.
        const QString early = answer(20, 1000 + run);
        preloadRoad(engine, window, early, false);
        inTimeFrame.append(build(engine, window, answer(20, 1000 + run)).frame);
        // Cached equations: the stacked view, the list laid out on the spot and
        // the list laid out beforehand, each against plain text in the same run.
        cachedFrame.append(build(engine, window, early).frame);
        plainFrame.append(plainTextFrame(engine, window, early));
        listCachedFrame.append(build(engine, window, early, wholeList).frame);
        prepareList(early, -1);
        listLaidOutFrame.append(build(engine, window, early, wholeList).frame);
        viewRatio.append(cachedFrame.last() / plainFrame.last());
        listRatio.append(listLaidOutFrame.last() / plainFrame.last());
        // A late reply, each road on equations of its own.
        const Road preload = preloadRoad(engine, window, answer(20, 2000 + run), false);
        const Road synchronous = synchronousRoad(engine, window, answer(20, 3000 + run));
        preloadToFrame.append(preload.toFrame);
        preloadStall.append(preloadRoad(engine, window, answer(20, 4000 + run), true).longestStall);
        syncToFrame.append(synchronous.toFrame);
        roadRatio.append(preload.toFrame / synchronous.toFrame);
        syncStall.append(synchronous.longestStall);
        listStall.append(listRoad(engine, window, answer(20, 5000 + run)).longestStall);
    }
    std::printf("A reply of 20 new equations of mixed kinds (medians of %d)\n", roadRuns);
    std::printf("  in time, typeset on the worker first: main thread to its first frame %8.2f ms  (target <= 16: %s)\n",
                median(inTimeFrame), verdict(median(inTimeFrame) <= 16));
    std::printf("  late, arrival to first frame: worker road %8.2f ms, main-thread road %8.2f ms,"
                " ratio per pair of runs %.2f  (target <= 1.00: %s)\n",
                median(preloadToFrame), median(syncToFrame), median(roadRatio), verdict(median(roadRatio) <= 1.0));
    std::printf("  late, longest main-thread stall: worker road %8.2f ms (target <= 16: %s), main-thread road %8.2f ms\n",
                median(preloadStall), verdict(median(preloadStall) <= 16), median(syncStall));
    std::printf("  the app's preview list, typeset and laid out on the worker: longest main-thread stall %s ms"
                " (min / median / max; target <= 12: %s)\n",
                qPrintable(spread(listStall).text(2)), verdict(median(listStall) <= 12));
    std::printf("Cached answer, whole, create + frame (min / median / max of %d), against a plain Qt Text of the"
                " same Markdown (%s ms):\n",
                roadRuns, qPrintable(spread(plainFrame).text(2)));
    std::printf("  stacked view %s ms, ratio per pair of runs %s  (target <= 1.00: %s)\n",
                qPrintable(spread(cachedFrame).text(2)), qPrintable(spread(viewRatio).text(2)), verdict(median(viewRatio) <= 1.0));
    std::printf("  list laid out on the spot %s ms\n", qPrintable(spread(listCachedFrame).text(2)));
    std::printf("  list laid out beforehand %s ms, ratio per pair of runs %s  (target <= 1.00: %s)\n",
                qPrintable(spread(listLaidOutFrame).text(2)), qPrintable(spread(listRatio).text(2)),
                verdict(median(listRatio) <= 1.0));

    const Road hostilePreload = preloadRoad(engine, window, nestedAnswer(2000, 1), true);
    const Road hostileSync = synchronousRoad(engine, window, nestedAnswer(2000, 2));
    std::printf("An equation of 2,000 nested braces: longest main-thread stall, worker road %8.2f ms"
                " (target <= 100: %s), main-thread road %8.2f ms; arrival to first frame %8.2f ms and %8.2f ms\n",
                hostilePreload.longestStall, verdict(hostilePreload.longestStall <= 100), hostileSync.longestStall,
                hostilePreload.toFrame, hostileSync.toFrame);
    return 0;
}
