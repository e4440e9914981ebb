/*
 * Implements plain-text helpers: a blank test, per-word capitalisation and a capped word count,
 * each made in one pass over the UTF-16 text.
 */
#include "utils/StringExtensions.h"

#include <algorithm>

namespace {

bool isSpaceOrTab(QChar character)
{
    // Separator_Space covers the ordinary space and other Unicode spaces, but not line feeds or
    // other line breaks, so those keep a text from being blank.
    return character == QLatin1Char('\t') || character.category() == QChar::Separator_Space;
}

// Letters, combining marks, decimal digits and connector punctuation.
bool isWordCharacter(char32_t point)
{
    switch (QChar::category(point)) {
    case QChar::Letter_Uppercase: case QChar::Letter_Lowercase: case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier: case QChar::Letter_Other:
    case QChar::Mark_NonSpacing: case QChar::Mark_SpacingCombining: case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit: case QChar::Punctuation_Connector:
        return true;
    default:
        return false;
    }
}

} // namespace

bool isBlank(const QString &text)
{
    // all_of is true for an empty range, so the empty text is blank.
    return std::all_of(text.cbegin(), text.cend(), isSpaceOrTab);
}

QString capitalized(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool atWordStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text.at(i);
        // QChar::isSpace also takes tabs and line breaks, so each of them starts a new word.
        if (character.isSpace()) {
            result.append(character);
            atWordStart = true;
            continue;
        }
        // Surrogate pairs are cased as one character.
        qsizetype length = 1;
        // A lone surrogate is cased on its own; a full pair is cased as one code point.
        if (character.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            length = 2;
        const QString letter = text.mid(i, length);
        result.append(atWordStart ? letter.toUpper() : letter.toLower());
        atWordStart = false;
        // Skips the low surrogate of a pair.
        i += length - 1;
    }
    return result;
}

int numberOfWords(const QString &text, int limit)
{
    // One pass over the code points: answers run to megabytes, and the
    // count is read on the main thread.
    int count = 0;
    bool inWord = false;
    // The limit is checked before each character, so scanning ends as soon as limit words are
    // found; a limit of zero or less gives 0.
    for (qsizetype i = 0; i < text.size() && count < limit; ++i) {
        char32_t point = text.at(i).unicode();
        if (QChar::isHighSurrogate(point) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            point = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        const bool wordPoint = isWordCharacter(point);
        // A word starts at a word character that follows a non-word one: in "don't" the apostrophe
        // splits it, giving 2.
        count += wordPoint && !inWord ? 1 : 0;
        inWord = wordPoint;
    }
    return count;
}
