#pragma once

#include "views/Chat/AnswerPreloading.h"

// Typesets an answer's equations and draws their images on the renderer's
// worker, into the render cache, with the font and settings of the answer
// views; the view then finds every equation cached. An answer shown as a
// preview is laid out there too, as the chat on show lays its previews out.
class EquationPreloader : public AnswerPreloading
{
public:
    // The answer views' text size, in points (AnswerMarkdown.qml).
    static constexpr double answerFontSize = 17;
    // The name under which the chat names the way its previews lay out
    // answers (ConversationView.qml).
    static constexpr QLatin1String previewShape{"answerPreview"};

    static EquationPreloader &shared();

    void preload(const QString &answer, QObject *context, std::function<void()> ready) override;
};
