// Times the first build of a MarkdownLaTeX answer view with 0, 5 and 20
// equations, with its equations never seen before (cold) and already in the
// render cache (cached), against a 16 ms frame; and the cached 20-equation
// answer against a plain Qt Text showing the same Markdown (the anchor;
// target: at most 8 ms). Not a test: prints figures.

#include "formulo/MathJax.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int runs = 15;
constexpr double frameMs = 16.0;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.value(values.size() / 2);
}

// An answer of prose with `equations` equations, about a third of them on
// lines of their own; `seed` makes every equation new.
QString answer(int equations, int seed)
{
    QString text = QStringLiteral("## Solving the problem\n\nFirst we read the question **carefully** and note "
                                  "what is given and what is asked.\n\n");
    for (int i = 0; i < equations; ++i) {
        const int n = seed * 100 + i;
        if (i % 3 == 2)
            text += QStringLiteral("Then\n$$\\int_0^{%1} x^2\\,dx = \\frac{%1^3}{3}$$\n\n").arg(n);
        else
            text += QStringLiteral("The value $x_{%1} = \\frac{%1}{2} + \\sqrt{%1}$ follows from step %2.\n\n")
                        .arg(n)
                        .arg(i + 1);
    }
    text += QStringLiteral("- check the units\n- check the sign\n\nThat is the answer.");
    return text;
}

struct Timing
{
    double create = 0; // the component made: parse, typeset, image draw, layout
    double frame = 0;  // made and drawn in a first frame
};

constexpr const char *answerView = "import Formulo\nMarkdownLaTeX { width: 358; fontSize: 17 }";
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

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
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

    // Interleaved, so both see the same machine.
    QList<double> answerFrames, textFrames;
    for (int run = 0; run < runs; ++run) {
        const QString text = answer(20, run + 1);
        build(engine, window, text);
        answerFrames.append(build(engine, window, text).frame);
        textFrames.append(build(engine, window, text, plainText).frame);
    }
    const double ours = median(answerFrames);
    const double anchor = median(textFrames);
    std::printf("Cached 20-equation answer, create + frame: %.2f ms against %.2f ms for a plain Qt Text with the "
                "same Markdown (ratio %.2f); target <= 8 ms: %s\n",
                ours, anchor, ours / anchor, ours <= 8 ? "met" : "missed");
    return 0;
}
