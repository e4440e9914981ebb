#include "formulo/RenderingWorker.h"

#include "formulo/BrenkParser.h"
#include "formulo/Errors.h"
#include "formulo/MathJax.h"
#include "formulo/Parser.h"
#include "formulo/Renderer.h"

#include "HtmlEntities.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <atomic>
#include <memory>

namespace Formulo {

// Common shapes of school answers: fractions, roots, powers, sums,
// integrals, limits, matrices, cases, aligned steps, text and arrows.
const QStringList &RenderingWorker::warmUpEquations()
{
    static const QStringList equations{
        QStringLiteral("\\frac{3}{4} + \\frac{1}{8} = \\frac{7}{8}"),
        QStringLiteral("x = \\frac{-b \\pm \\sqrt{b^2 - 4ac}}{2a}"),
        QStringLiteral("\\sum_{k=1}^{n} k^2 = \\frac{n(n+1)(2n+1)}{6}"),
        QStringLiteral("\\int_{0}^{\\pi} \\sin x \\, dx = 2"),
        QStringLiteral("\\lim_{x \\to \\infty} \\left(1 + \\frac{1}{x}\\right)^x = e"),
        QStringLiteral("\\begin{pmatrix} 1 & 2 \\\\ 3 & 4 \\end{pmatrix} \\cdot \\vec{v}"),
        QStringLiteral("f(x) = \\begin{cases} x^2 & x \\geq 0 \\\\ -x & x < 0 \\end{cases}"),
        QStringLiteral("\\begin{aligned} 2x + 3 &= 11 \\\\ x &= 4 \\end{aligned}"),
        QStringLiteral("\\text{Area} = \\pi r^2 \\approx 12.57\\,\\mathrm{cm}^2"),
        QStringLiteral("\\alpha + \\beta = 90^\\circ \\Rightarrow \\tan\\alpha = \\cot\\beta"),
        QStringLiteral("\\log_2 8 = 3, \\quad e^{i\\pi} + 1 = 0"),
        QStringLiteral("\\overline{AB} \\parallel \\overline{CD}, \\; \\angle ABC = 45^{\\circ}"),
    };
    return equations;
}

PreloadTarget PreloadTarget::of(const Font &font, const RenderingSettings &settings)
{
    return {makeTeXOptions(settings.processEscapes, settings.errorMode), settings.unencodeHTML,
            settings.parsingMode, Formulo::xHeight(uiFont(font)), screenScale()};
}

namespace {

std::atomic<bool> stopping = false;

// Nothing converted from now on is shown: the student has quit.
void stop()
{
    stopping = true;
    RenderingWorker::pool().clear();
    RenderingWorker::drawingPool().clear();
}

// The running conversion ends before the application goes, so no thread runs
// MathJax while the process unwinds.
void finishWorker()
{
    stop();
    RenderingWorker::pool().waitForDone();
    RenderingWorker::drawingPool().waitForDone();
}

} // namespace

bool RenderingWorker::isStopping()
{
    return stopping;
}

QThreadPool &RenderingWorker::pool()
{
    static QThreadPool *const worker = [] {
        auto *pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        // As deep as the main thread's, so deeply nested TeX fails or
        // succeeds alike on either road.
        pool->setStackSize(8 * 1024 * 1024);
        // The converter's engine stays with its thread; keep the thread.
        pool->setExpiryTimeout(-1);
        qAddPostRoutine(finishWorker);
        // Quitting waits for no more than the equation under way.
        if (QCoreApplication *application = QCoreApplication::instance())
            QObject::connect(application, &QCoreApplication::aboutToQuit, application, stop);
        return pool;
    }();
    return *worker;
}

void RenderingWorker::warmUp()
{
    pool().start([] {
        MathJax *mathJax = isStopping() ? nullptr : MathJax::shared();
        if (!mathJax)
            return;
        const TeXInputOptions texOptions = makeTeXOptions(false, ErrorMode::original);
        for (int round = 0; round < warmUpRounds; ++round) {
            for (ComponentType type : {ComponentType::inlineEquation, ComponentType::texEquation}) {
                for (const QString &equation : warmUpEquations()) {
                    if (isStopping())
                        return;
                    try {
                        mathJax->tex2svg(equation, conversionOptions(type), DocumentOptions(), texOptions,
                                         SVGOutputOptions());
                    } catch (const Error &) {
                        // Warming up only; the answers' own conversions report their failures.
                    }
                }
            }
        }
    });
}

namespace {

// One preload: the typesetting and every image drawing still under way; the
// last to finish hands the answer back.
class PreloadProgress
{
public:
    PreloadProgress(QObject *context, std::function<void()> ready) : context(context), ready(std::move(ready)) {}

    void begin() { ++pending; }
    void finish()
    {
        if (--pending > 0)
            return;
        // The context is checked where it lives.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [context = context, ready = ready] {
            if (context)
                ready();
        });
    }

private:
    std::atomic<int> pending{1}; // the typesetting itself
    const QPointer<QObject> context;
    const std::function<void()> ready;
};

} // namespace

void RenderingWorker::run(std::function<void()> work, QObject *context, std::function<void()> ready)
{
    pool().start([work = std::move(work), context = QPointer<QObject>(context), ready = std::move(ready)] {
        work();
        // The context is checked where it lives.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [context, ready] {
            if (context)
                ready();
        });
    });
}

QThreadPool &RenderingWorker::drawingPool()
{
    static QThreadPool *const drawing = [] {
        auto *pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        return pool;
    }();
    return *drawing;
}

void RenderingWorker::preloadAnswer(const QString &answer, const PreloadTarget &target, QObject *context,
                                    std::function<void()> ready)
{
    auto progress = std::make_shared<PreloadProgress>(context, std::move(ready));
    pool().start([answer, target, progress] {
        for (const BrenkParser::Block &paragraph : BrenkParser::splitIntoBlocks(answer)) {
            if (paragraph.type != BrenkParser::Block::Style::latex)
                continue;
            const QString text = target.unencodeHTML ? decodeHtmlEntities(paragraph.text) : paragraph.text;
            for (const ComponentBlock &block :
                 Renderer::renderBlocks(Parser::parseBlocks(text, target.parsingMode), target.texOptions)) {
                for (const Component &component : block.components) {
                    if (!component.svg)
                        continue;
                    // Drawn beside the typesetting of the next equations.
                    progress->begin();
                    drawingPool().start([svg = *component.svg, target, progress] {
                        Renderer::cachedImage(svg, target.xHeight, target.scale);
                        progress->finish();
                    });
                }
            }
        }
        progress->finish();
    });
}

} // namespace Formulo
