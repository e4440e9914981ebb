/*
 * Finds unpaired UTF-16 surrogates in one scan that steps over each valid high-low pair, then
 * either reports whether any exists or replaces each with U+FFFD at its own index.
 */
#include "Utf16.h"

namespace Formulo {

namespace {
template <typename OnLone>
void forEachLoneSurrogate(const QString &text, OnLone onLone)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate() && !onLone(i))
            return;
    }
}
} // namespace

bool isValidUtf16(const QString &text)
{
    bool valid = true;
    // Returning false stops the scan at the first lone surrogate.
    forEachLoneSurrogate(text, [&](qsizetype) { valid = false; return false; });
    return valid;
}

QString withLoneSurrogatesReplaced(const QString &text)
{
    QString result = text;
    forEachLoneSurrogate(text, [&](qsizetype i) { result[i] = QChar::ReplacementCharacter; return true; });
    return result;
}

} // namespace Formulo
