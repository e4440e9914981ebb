// Times the answer renderer against MathJax in node on the same equations.
// Not a test: prints figures for people to read.

#include "Timings.h"

#include "formulo/BrenkParser.h"
#include "formulo/Cache.h"
#include "formulo/MathJax.h"
#include "formulo/Parser.h"
#include "formulo/Renderer.h"
#include "formulo/RenderingWorker.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryFile>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>

using namespace Formulo;

namespace {

// The equations timed: those of the list the worker's warm-up does not
// typeset, so no figure counts an equation the engine has already seen.
QStringList loadEquations()
{
    // The path comes from a build-time define, and the whole file is parsed as one JSON array of
    // strings.
    QFile file(QStringLiteral(FORMULO_BENCH_EQUATIONS));
    file.open(QIODevice::ReadOnly);
    QStringList equations;
    for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).array()) {
        // Any equation that also appears in the worker's warm-up list is dropped, so the timed set
        // and the warm-up set never overlap. Repeats within the file itself are kept.
        if (!RenderingWorker::warmUpEquations().contains(value.toString()))
            equations.append(value.toString());
    }
    return equations;
}

// Inline and displayed by turns, as answers mix them; node does the same.
ComponentType mixedKind(qsizetype index)
{
    // Odd indices are displayed and even indices are inline. A list of five equations therefore
    // gives inline, displayed, inline, displayed, inline: three inline and two displayed.
    return index % 2 == 1 ? ComponentType::texEquation : ComponentType::inlineEquation;
}

const char *verdict(bool met)
{
    return met ? "met" : "missed";
}

void printRow(const char *label, const QList<double> &ms)
{
    // The label is padded to 34 columns so the rows line up. Each row shows the 0.5 and 0.95
    // percentiles of the same millisecond list.
    std::printf("  %-34s median %8.3f ms   p95 %8.3f ms\n", label, percentile(ms, 0.5), percentile(ms, 0.95));
}

QList<double> msList(const QJsonArray &array)
{
    QList<double> values;
    for (const QJsonValue &value : array)
        values.append(value.toDouble());
    return values;
}

// MathJax in node on the same bundle and options; with a warm-up list, after
// typesetting it as the app's worker does.
std::optional<QJsonObject> runNode(const QString &equationsFile, const QString &optionsFile,
                                   const QString &warmUpFile = {})
{
    // The script takes the bundle, the equations file and the options file as positional
    // arguments. The warm-up file and the round count are appended only when a warm-up file is
    // given, so the script receives either four or six arguments.
    QStringList arguments{QStringLiteral(FORMULO_BENCH_NODE_SCRIPT), QStringLiteral(FORMULO_BENCH_BUNDLE),
                          equationsFile, optionsFile};
    if (!warmUpFile.isEmpty())
        arguments << warmUpFile << QString::number(RenderingWorker::warmUpRounds);
    QProcess node;
    node.start(QStringLiteral("node"), arguments);
    // Waits at most 120 s. A timeout or a nonzero exit prints node's stderr and yields nothing,
    // and main then stops with exit code 1.
    if (!node.waitForFinished(120000) || node.exitCode() != 0) {
        std::fprintf(stderr, "node failed: %s\n", node.readAllStandardError().constData());
        return std::nullopt;
    }
    // Stdout is read as a single JSON object; main reads its "creationMs" number and its
    // "typesetMs" array.
    return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
}

// A fresh process of this program typesets each equation once, after a
// warm-up of "x" alone or of the worker's warm-up; prints the times as JSON.
int typesetInChild(const QString &warmUp)
{
    const QStringList equations = loadEquations();
    const TeXInputOptions texOptions = makeTeXOptions(false, ErrorMode::original);
    MathJax *mathJax = MathJax::shared();
    // Without a shared converter the child exits with 1, and the parent treats that run as failed.
    if (!mathJax)
        return 1;
    // Only the argument "worker" runs the worker's warm-up. The wait on its pool keeps that work
    // from overlapping the timed loop. Any other argument, such as "x", skips it.
    if (warmUp == QLatin1String("worker")) {
        RenderingWorker::warmUp();
        RenderingWorker::pool().waitForDone();
    }
    // Both modes typeset "x" once at this point, so even the cold figures leave out the
    // converter's very first conversion.
    mathJax->tex2svg("x", conversionOptions(ComponentType::texEquation), DocumentOptions(), texOptions,
                     SVGOutputOptions());
    QJsonArray times;
    for (qsizetype i = 0; i < equations.size(); ++i) {
        QElapsedTimer timer;
        timer.start();
        // One call through the whole renderer per equation, alternating inline and displayed as
        // mixedKind decides. This is a fresh process, so each call is a first typeset.
        Renderer::renderComponents({Component(equations[i], mixedKind(i))}, texOptions);
        times.append(millisecondsSince(timer));
    }
    // The times are written in equation order as a compact JSON array, which the parent reads back
    // with msList.
    std::printf("%s", QJsonDocument(times).toJson(QJsonDocument::Compact).constData());
    return 0;
}

std::optional<QList<double>> typesetInChildProcess(const QString &warmUp)
{
    QProcess child;
    // Relaunches this same program with "--typeset" and the warm-up mode, so main's first branch
    // runs typesetInChild in a process with nothing cached.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--typeset"), warmUp});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return std::nullopt;
    // Output that is not a JSON array parses to an empty list rather than to a failure.
    return msList(QJsonDocument::fromJson(child.readAllStandardOutput()).array());
}

// Parse and split of back-to-back inline equations ($a$$a$...) of about
// `bytes` bytes; the median of three.
double backToBackMs(int bytes)
{
    // Integer division sets the length. For 10 KB, 10240 / 3 gives 3413 repeats, which is 10239
    // characters.
    const QString text = QStringLiteral("$a$").repeated(bytes / 3);
    QList<double> times;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Both the parser and the block splitter run on the same text in each round. Their results
        // are discarded, and only the combined time is kept.
        Parser::parseComponents(text);
        BrenkParser::splitIntoBlocks(text);
        times.append(millisecondsSince(timer));
    }
    // Taking the median of three runs keeps a single slow run from setting the figure.
    return percentile(times, 0.5);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // argc is 3 only for the program name plus two arguments, which is exactly how
    // typesetInChildProcess calls it.
    if (argc == 3 && QByteArray(argv[1]) == "--typeset")
        return typesetInChild(QString::fromLatin1(argv[2]));

    const QStringList equations = loadEquations();
    const TeXInputOptions texOptions = makeTeXOptions(false, ErrorMode::original);
    const Font body = Font::textStyle(TextStyle::body);
    const ConversionOptions conversion = conversionOptions(ComponentType::texEquation);

    // The options, the equations and the warm-up list are written as JSON to temporary files for
    // node. Each file is flushed so node reads the complete content while the files stay open
    // here, and all three are removed when main returns.
    QTemporaryFile optionsFile;
    optionsFile.open();
    optionsFile.write(QJsonDocument(QJsonObject{
        {"conversion", *conversion.toJson()}, {"document", DocumentOptions().toJson()},
        {"tex", texOptions.toJson()}, {"svg", SVGOutputOptions().toJson()}}).toJson());
    optionsFile.flush();
    QTemporaryFile equationsFile;
    equationsFile.open();
    equationsFile.write(QJsonDocument(QJsonArray::fromStringList(equations)).toJson());
    equationsFile.flush();
    QTemporaryFile warmUpFile;
    warmUpFile.open();
    warmUpFile.write(QJsonDocument(QJsonArray::fromStringList(RenderingWorker::warmUpEquations())).toJson());
    warmUpFile.flush();

    // Interleaved runs, each in a fresh process; the machine is shared, so
    // the figures are medians over the runs of each run's median.
    constexpr int typesetRuns = 11;
    QList<double> nodeColdRuns, nodeWarmRuns, oursColdRuns, oursWarmRuns, ratioCold, ratioWarm;
    double nodeCreationMs = 0;
    // Each run goes node cold, ours cold, node warm, ours warm. Each ratio pairs figures from the
    // same run, so a burst of load on the shared machine affects both sides of that ratio.
    for (int run = 0; run < typesetRuns; ++run) {
        const std::optional<QJsonObject> nodeCold = runNode(equationsFile.fileName(), optionsFile.fileName());
        const std::optional<QList<double>> oursCold = typesetInChildProcess(QStringLiteral("x"));
        const std::optional<QJsonObject> nodeWarm =
            runNode(equationsFile.fileName(), optionsFile.fileName(), warmUpFile.fileName());
        const std::optional<QList<double>> oursWarm = typesetInChildProcess(QStringLiteral("worker"));
        // Any failed process ends the benchmark with exit code 1, before any figure is printed.
        if (!nodeCold || !nodeWarm || !oursCold || !oursWarm)
            return 1;
        // Each run overwrites this value, so the printed node creation time is the last run's.
        nodeCreationMs = nodeCold->value("creationMs").toDouble();
        nodeColdRuns.append(percentile(msList(nodeCold->value("typesetMs").toArray()), 0.5));
        nodeWarmRuns.append(percentile(msList(nodeWarm->value("typesetMs").toArray()), 0.5));
        oursColdRuns.append(percentile(*oursCold, 0.5));
        oursWarmRuns.append(percentile(*oursWarm, 0.5));
        // A ratio of that run's medians. For example, ours at 1.8 ms over node at 1.5 ms gives
        // 1.2, which is exactly the target.
        ratioCold.append(oursColdRuns.last() / nodeColdRuns.last());
        ratioWarm.append(oursWarmRuns.last() / nodeWarmRuns.last());
    }

    // This process: creation, then drawing and the cached path.
    QElapsedTimer timer;
    timer.start();
    // The timer covers only obtaining the shared converter. The figure is its creation cost only
    // if no earlier code in this process has created it.
    MathJax *mathJax = MathJax::shared();
    const double creationMs = millisecondsSince(timer);
    if (!mathJax)
        return 1;
    // The same single "x" typeset that the children do, kept out of the per-equation figures.
    mathJax->tex2svg("x", conversion, DocumentOptions(), texOptions, SVGOutputOptions());

    const qreal bodyXHeight = xHeight(uiFont(body));
    QList<double> firstDraw, parsedDraw, cached;
    for (qsizetype i = 0; i < equations.size(); ++i) {
        // Wrapping the equation in $$ makes it displayed. The equation is then read as the first
        // component of the last block.
        Renderer renderer("$$" + equations[i] + "$$");
        const QList<ComponentBlock> parsed = renderer.loadParsedBlocks(false, ParsingMode::onlyEquations);
        const QList<ComponentBlock> blocks = renderer.renderSync(parsed, body, texOptions);

        const Component &component = blocks.last().components.first();
        timer.restart();
        Renderer::componentImage(component, body, ImageRenderingMode::templateImage);
        firstDraw.append(millisecondsSince(timer));
        // The same record at another size: its markup is parsed already.
        timer.restart();
        // A size of 1.25 times the body x-height is not one drawn before, so the image is drawn
        // again from markup that componentImage has already parsed.
        Renderer::cachedImage(*component.svg, bodyXHeight * 1.25, screenScale());
        parsedDraw.append(millisecondsSince(timer));

        timer.restart();
        const int rounds = 200;
        // After the first renderSync the result is cached. 200 rounds are averaged so that a
        // per-call cost far below the timer's resolution still shows: for example, 6 ms over 200
        // rounds gives 0.03 ms.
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
            // Drawing every component fills the image cache whose size is reported at the end.
            for (const Component &component : block.components)
                Renderer::componentImage(component, body, ImageRenderingMode::templateImage);
        }
    }

    const double small = backToBackMs(10 * 1024);
    const double large = backToBackMs(100 * 1024);

    std::printf("Formulo benchmark, %lld equations (none of the warm-up's), inline and displayed by turns,"
                " device pixel ratio %.1f\n",
                static_cast<long long>(equations.size()), qApp->devicePixelRatio());
    // The headline compares warm against warm only; the cold pair is printed below it.
    const double warmRatio = percentile(ratioWarm, 0.5);
    std::printf("Headline: first typeset per equation, ours warmed up against node warmed up the same way,\n"
                "  %d interleaved pairs of fresh processes: ratio ours/node median %.2f, range %.2f-%.2f"
                "   (target <= 1.2: %s)\n",
                typesetRuns, warmRatio, *std::min_element(ratioWarm.begin(), ratioWarm.end()),
                *std::max_element(ratioWarm.begin(), ratioWarm.end()), verdict(warmRatio <= 1.2));
    std::printf("Converter creation: ours %.1f ms, node %.1f ms\n", creationMs, nodeCreationMs);
    // Prints the medians of both sides together with the median and range of the per-run ratios.
    // The median of the ratios can differ from the ratio of the two medians.
    const auto printRatios = [](const char *label, const QList<double> &ours, const QList<double> &node,
                                const QList<double> &ratios) {
        std::printf("%s\n", label);
        std::printf("  ours (JavaScriptCore) %7.3f ms, node %7.3f ms (medians)\n", percentile(ours, 0.5),
                    percentile(node, 0.5));
        std::printf("  ratio ours/node per run: median %.2f, range %.2f-%.2f   (target <= 1.2: %s)\n",
                    percentile(ratios, 0.5), *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()), verdict(percentile(ratios, 0.5) <= 1.2));
    };
    std::printf("First typeset per equation, %d interleaved runs each in a fresh process:\n", typesetRuns);
    const QByteArray warmLabel = QStringLiteral(" after the worker's warm-up (%1 equations, inline and displayed, %2 times),"
                                                " node given the same:")
                                     .arg(RenderingWorker::warmUpEquations().size())
                                     .arg(RenderingWorker::warmUpRounds)
                                     .toUtf8();
    printRatios(warmLabel.constData(), oursWarmRuns, nodeWarmRuns, ratioWarm);
    printRatios(" both after typesetting \"x\" only:", oursColdRuns, nodeColdRuns, ratioCold);
    // Warm against cold is not like for like: information only; the two
    // pairs above are the comparisons.
    std::printf("  for information, ours warmed against node after \"x\" only (what a student meets): %.2f\n",
                percentile(oursWarmRuns, 0.5) / percentile(nodeColdRuns, 0.5));
    std::printf("Cached path per equation (isCached + renderSync + componentImage hit):\n");
    printRow("ours", cached);
    std::printf("  target <= 0.050 ms: %s\n", verdict(percentile(cached, 0.5) <= 0.05));
    std::printf("Image draw per equation:\n");
    printRow("first draw of a record (parse + draw)", firstDraw);
    printRow("record already parsed, other size", parsedDraw);
    std::printf("  target <= 0.2 ms for a parsed record: %s\n", verdict(percentile(parsedDraw, 0.5) <= 0.2));
    std::printf("Back-to-back inline equations, parse + split: 10 KB %.1f ms, 100 KB %.1f ms\n", small, large);
    // Cost per KB at 100 KB over cost per KB at 10 KB, where 1.0 is exactly linear. For example, 5
    // ms at 10 KB and 60 ms at 100 KB give 0.6 / 0.5 = 1.2, which is met.
    const double perKb = (large / 100) / (small / 10);
    std::printf("  per KB, 100 KB over 10 KB          %.2f   (target <= 1.5, linear: %s; anchor 10 KB)\n", perKb,
                verdict(perKb <= 1.5));
    // These counts cover all rendering in this process: the warm-up, the per-equation loop and the
    // 100 answers.
    std::printf("Caches after 100 answers: %lld SVG records (%.1f KiB), %lld images (%.1f KiB)\n",
                static_cast<long long>(Cache::shared().dataCacheCount()), Cache::shared().dataCacheBytes() / 1024.0,
                static_cast<long long>(Cache::shared().imageCacheCount()), Cache::shared().imageCacheBytes() / 1024.0);
    return 0;
}
