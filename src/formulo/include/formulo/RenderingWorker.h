#pragma once

#include "formulo/Font.h"
#include "formulo/MathJaxOptions.h"
#include "formulo/RenderingSettings.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QThreadPool;

namespace Formulo {

// What an answer view will ask the caches for: the TeX options and the parse
// of its settings, its font's x-height and the pixel ratio images are drawn at.
struct PreloadTarget
{
    TeXInputOptions texOptions;
    bool unencodeHTML = false;
    ParsingMode parsingMode = ParsingMode::onlyEquations;
    qreal xHeight = 0;
    qreal scale = 1;

    // On the main thread, where fonts and screens are read.
    static PreloadTarget of(const Font &font, const RenderingSettings &settings);
};

// The renderer's one background thread. MathJax converts one equation at a
// time, so one thread is all it can use; work runs in the order it is given.
class RenderingWorker
{
public:
    static QThreadPool &pool();
    // Where a preload draws its images, beside the typesetting.
    static QThreadPool &drawingPool();

    // Makes the converter and typesets a few typical school equations with
    // the app's options, so MathJax's hot paths are compiled before the
    // first answer. The equations define no macros: MathJax keeps those.
    static void warmUp();
    // The equations warmUp() typesets, each inline and displayed, this many
    // times: the engine compiles a function further each time it runs hot.
    static const QStringList &warmUpEquations();
    static constexpr int warmUpRounds = 3;

    // Splits the answer into paragraphs, typesets the equations of its TeX
    // paragraphs and draws their images into the render cache, each image
    // while the next equations are typeset; then `ready` runs on the main
    // thread, unless `context` is gone by then.
    static void preloadAnswer(const QString &answer, const PreloadTarget &target, QObject *context,
                              std::function<void()> ready);

    // Runs `work` on the worker, then `ready` on the main thread, unless
    // `context` is gone by then. From the main thread.
    static void run(std::function<void()> work, QObject *context, std::function<void()> ready);

    // True once the application quits (or goes without its event loop): the
    // queued work is dropped, and the work under way converts no further
    // equation, so the end waits for one conversion at most. Equations left
    // unconverted stay as parsed.
    static bool isStopping();

    RenderingWorker() = delete;
};

} // namespace Formulo
