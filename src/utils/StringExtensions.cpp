#include "utils/StringExtensions.h"

#include "common/Logger.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool isSpaceOrTab(QChar character)
{
    return character == QLatin1Char('\t') || character.category() == QChar::Separator_Space;
}

} // namespace

bool isBlank(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), isSpaceOrTab);
}

QString capitalized(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool atWordStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text.at(i);
        if (character.isSpace()) {
            result.append(character);
            atWordStart = true;
            continue;
        }
        // Surrogate pairs are cased as one character.
        qsizetype length = 1;
        if (character.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            length = 2;
        const QString letter = text.mid(i, length);
        result.append(atWordStart ? letter.toUpper() : letter.toLower());
        atWordStart = false;
        i += length - 1;
    }
    return result;
}

int numberOfWords(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{M}\\p{Nd}\\p{Pc}]+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    if (!word.isValid()) {
        Logger::record(Logger::makeError(QStringLiteral("Invalid regex pattern")));
        return 0;
    }
    int count = 0;
    for (auto matches = word.globalMatch(text); matches.hasNext(); matches.next())
        ++count;
    return count;
}
