// Times the answer renderer against MathJax in node on the same equations.
// Not a test: prints figures for people to read.

#include "formulo/Cache.h"
#include "formulo/MathJax.h"
#include "formulo/Renderer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>

using namespace Formulo;

namespace {

double percentile(QList<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const qsizetype index = qMin(values.size() - 1, qsizetype(fraction * (values.size() - 1) + 0.5));
    return values.value(index);
}

double millisecondsSince(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

QStringList loadEquations()
{
    QFile file(QStringLiteral(FORMULO_BENCH_EQUATIONS));
    file.open(QIODevice::ReadOnly);
    QStringList equations;
    for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).array())
        equations.append(value.toString());
    return equations;
}

void printRow(const char *label, const QList<double> &ms)
{
    std::printf("  %-34s median %8.3f ms   p95 %8.3f ms\n", label, percentile(ms, 0.5), percentile(ms, 0.95));
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList equations = loadEquations();
    const TeXInputOptions texOptions = makeTeXOptions(false, ErrorMode::original);
    const Font body = Font::textStyle(TextStyle::body);
    const ConversionOptions conversion = conversionOptions(ComponentType::texEquation);

    // MathJax in node, on the same bundle and options.
    QTemporaryFile optionsFile;
    optionsFile.open();
    optionsFile.write(QJsonDocument(QJsonObject{
        {"conversion", *conversion.toJson()}, {"document", DocumentOptions().toJson()},
        {"tex", texOptions.toJson()}, {"svg", SVGOutputOptions().toJson()}}).toJson());
    optionsFile.flush();
    QProcess node;
    node.start(QStringLiteral("node"), {QStringLiteral(FORMULO_BENCH_NODE_SCRIPT), QStringLiteral(FORMULO_BENCH_BUNDLE),
                                        QStringLiteral(FORMULO_BENCH_EQUATIONS), optionsFile.fileName()});
    if (!node.waitForFinished(120000) || node.exitCode() != 0) {
        std::fprintf(stderr, "node failed: %s\n", node.readAllStandardError().constData());
        return 1;
    }
    const QJsonObject nodeResult = QJsonDocument::fromJson(node.readAllStandardOutput()).object();
    QList<double> nodeTypeset;
    for (const QJsonValue &value : nodeResult.value("typesetMs").toArray())
        nodeTypeset.append(value.toDouble());

    // Ours: creation, then a first typeset of each equation.
    QElapsedTimer timer;
    timer.start();
    MathJax *mathJax = MathJax::shared();
    const double creationMs = millisecondsSince(timer);
    if (!mathJax)
        return 1;
    mathJax->tex2svg("x", conversion, DocumentOptions(), texOptions, SVGOutputOptions());

    QList<ComponentBlock> blocksOf[64];
    QList<double> typeset, draw, cached;
    for (qsizetype i = 0; i < equations.size(); ++i) {
        Renderer renderer("$$" + equations[i] + "$$");
        const QList<ComponentBlock> parsed = renderer.loadParsedBlocks(false, ParsingMode::onlyEquations);
        timer.restart();
        blocksOf[i] = renderer.renderSync(parsed, body, texOptions);
        typeset.append(millisecondsSince(timer));

        const Component &component = blocksOf[i].last().components.first();
        timer.restart();
        Renderer::componentImage(component, body, ImageRenderingMode::templateImage);
        draw.append(millisecondsSince(timer));

        timer.restart();
        const int rounds = 200;
        for (int round = 0; round < rounds; ++round) {
            renderer.isCached(parsed, body, texOptions);
            const QList<ComponentBlock> again = renderer.renderSync(parsed, body, texOptions);
            Renderer::componentImage(again.last().components.first(), body, ImageRenderingMode::templateImage);
        }
        cached.append(millisecondsSince(timer) / rounds);
    }

    // 100 answers of three equations each, none seen before.
    for (int answer = 0; answer < 100; ++answer) {
        QString text;
        for (int k = 0; k < 3; ++k)
            text += QStringLiteral("Step %1: $$%2 + %3$$\n").arg(k).arg(equations[(answer * 3 + k) % equations.size()]).arg(answer);
        Renderer renderer(text);
        const QList<ComponentBlock> blocks = renderer.renderSync(
            renderer.loadParsedBlocks(false, ParsingMode::onlyEquations), body, texOptions);
        for (const ComponentBlock &block : blocks) {
            for (const Component &component : block.components)
                Renderer::componentImage(component, body, ImageRenderingMode::templateImage);
        }
    }

    const double ourMedian = percentile(typeset, 0.5);
    const double nodeMedian = percentile(nodeTypeset, 0.5);
    std::printf("Formulo benchmark, %lld equations, display style, device pixel ratio %.1f\n",
                static_cast<long long>(equations.size()), qApp->devicePixelRatio());
    std::printf("Converter creation: ours %.1f ms, node %.1f ms\n", creationMs,
                nodeResult.value("creationMs").toDouble());
    std::printf("First typeset per equation:\n");
    printRow("ours (JavaScriptCore)", typeset);
    printRow("node", nodeTypeset);
    std::printf("  ratio ours/node (medians)          %.2f   (target <= 1.2)\n", ourMedian / nodeMedian);
    std::printf("Cached path per equation (isCached + renderSync + componentImage hit):\n");
    printRow("ours", cached);
    std::printf("  target <= 0.050 ms\n");
    std::printf("Image draw per equation:\n");
    printRow("ours", draw);
    std::printf("  target <= 0.5 ms\n");
    std::printf("Caches after 100 answers: %lld SVG records (%.1f KiB), %lld images (%.1f KiB)\n",
                static_cast<long long>(Cache::shared().dataCacheCount()), Cache::shared().dataCacheBytes() / 1024.0,
                static_cast<long long>(Cache::shared().imageCacheCount()), Cache::shared().imageCacheBytes() / 1024.0);
    return 0;
}
