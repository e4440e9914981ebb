#pragma once

#include "views/Chat/AnswerText.h"

#include <QString>

#include <optional>

// An answer's parts worked out on the renderer's worker, kept until the
// answer's row takes them.
namespace PreparedAnswerParts {

// Any thread.
void keep(const QString &text, const AnswerText::Parts &parts);
// The parts kept for this text, given up by the store; none when none are kept.
std::optional<AnswerText::Parts> take(const QString &text);

} // namespace PreparedAnswerParts
