#pragma once

#include <QString>

namespace Formulo {

// Whether every surrogate of the text is paired.
bool isValidUtf16(const QString &text);

// The text with each unpaired surrogate made U+FFFD, position for position,
// for searches that refuse malformed text.
QString withLoneSurrogatesReplaced(const QString &text);

} // namespace Formulo
