#pragma once

#include "formulo/AnswerLayout.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Formulo {

// Answers laid out for the ways they are shown, kept for the views that will
// show them; and the ways answers are shown, named by the screens that show
// them, so an answer can be laid out before its view exists.
class AnswerLayouts
{
public:
    // The layout made for this text and these options, if one is kept.
    static std::shared_ptr<const AnswerLayout> find(const QString &text, const AnswerLayoutOptions &options);

    // Lays the answer out on the renderer's worker and keeps it; then `ready`
    // runs on the main thread, unless `context` is gone by then. From the main thread.
    static void prepare(const QString &text, const AnswerLayoutOptions &options, QObject *context,
                        std::function<void()> ready);
    // The same, inside work already running on the renderer's worker, with
    // metrics read on the main thread before.
    static void prepareHere(const QString &text, const AnswerLayoutOptions &options,
                            const AnswerLayoutMetrics &metrics);

    // Lays the answer out at once on the calling thread, the main one, and keeps it.
    static std::shared_ptr<const AnswerLayout> makeNow(const QString &text, const AnswerLayoutOptions &options);

    // The way `owner`, a screen, shows answers under `name`; none takes it back.
    static void setShape(const QString &name, const void *owner, const std::optional<AnswerLayoutOptions> &options);
    // The way under `name` that was set last of those still set.
    static std::optional<AnswerLayoutOptions> shape(const QString &name);

    AnswerLayouts() = delete;
};

} // namespace Formulo
