#include "views/Chat/EquationPreloader.h"

#include "formulo/AnswerLayouts.h"
#include "formulo/RenderingWorker.h"
#include "formulo/ViewFont.h"
#include "views/Chat/AnswerText.h"
#include "views/Chat/PreparedAnswerParts.h"

EquationPreloader &EquationPreloader::shared()
{
    static EquationPreloader preloader;
    return preloader;
}

void EquationPreloader::preload(const QString &answer, QObject *context, std::function<void()> ready)
{
    // A long answer shows as a preview: its parts are worked out and its
    // body laid out on the worker as the chat's previews lay out, its
    // equations typeset and drawn on the way.
    const std::optional<Formulo::AnswerLayoutOptions> preview = Formulo::AnswerLayouts::shape(previewShape);
    if (preview && AnswerText::form(answer, false) == AnswerText::Form::preview) {
        Formulo::RenderingWorker::run(
            [answer, options = *preview, metrics = Formulo::AnswerLayoutMetrics::of(*preview)] {
                const AnswerText::Parts parts = AnswerText::parts(answer);
                PreparedAnswerParts::keep(answer, parts);
                Formulo::AnswerLayouts::prepareHere(parts.bodyText, options, metrics);
            },
            context, std::move(ready));
        return;
    }
    // The app sets none of the rendering settings: the defaults are the views'.
    const Formulo::PreloadTarget target =
        Formulo::PreloadTarget::of(Formulo::viewFont(answerFontSize), Formulo::RenderingSettings());
    Formulo::RenderingWorker::preloadAnswer(answer, target, context, std::move(ready));
}
