#include "views/Chat/EquationPreloader.h"

#include "formulo/RenderingWorker.h"
#include "formulo/ViewFont.h"

EquationPreloader &EquationPreloader::shared()
{
    static EquationPreloader preloader;
    return preloader;
}

void EquationPreloader::preload(const QString &answer, QObject *context, std::function<void()> ready)
{
    // The app sets none of the rendering settings: the defaults are the views'.
    const Formulo::PreloadTarget target =
        Formulo::PreloadTarget::of(Formulo::viewFont(answerFontSize), Formulo::RenderingSettings());
    Formulo::RenderingWorker::preloadAnswer(answer, target, context, std::move(ready));
}
