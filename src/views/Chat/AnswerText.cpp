#include "views/Chat/AnswerText.h"

#include "utils/StringExtensions.h"

#include <algorithm>
#include <cmath>

namespace AnswerText {

namespace {

// Words of the longest answers shown as a bubble and as a card.
constexpr int longestBubble = 14;
constexpr int longestCard = 50;

} // namespace

QString answerTitleValue(const QString &text, const QString &after)
{
    const qsizetype found = text.indexOf(after, 0, Qt::CaseInsensitive);
    if (found < 0)
        return {};
    const qsizetype start = found + after.size();
    qsizetype end = start;
    // A CR-LF pair is one line end that does not stop the value.
    while (end < text.size()
           && !(text.at(end) == QLatin1Char('\n') && (end == 0 || text.at(end - 1) != QLatin1Char('\r'))))
        ++end;
    return text.mid(start, end - start).trimmed();
}

QString title(const QString &text)
{
    return answerTitleValue(text, QStringLiteral("Title:"));
}

QString subtitle(const QString &text)
{
    return answerTitleValue(text, QStringLiteral("Subtitle:"));
}

QString answerBodyText(const QString &text)
{
    const QString answerTitle = title(text);
    const QString answerSubtitle = subtitle(text);
    QString body = text;
    if (!answerTitle.isEmpty())
        body.remove(QStringLiteral("Title: ") + answerTitle, Qt::CaseInsensitive);
    if (!answerSubtitle.isEmpty())
        body.remove(QStringLiteral("Subtitle: ") + answerSubtitle, Qt::CaseInsensitive);
    return body.trimmed();
}

Parts parts(const QString &text)
{
    return {title(text), subtitle(text), answerBodyText(text), numberOfWords(text)};
}

Form form(const QString &text, bool isFirstMessage)
{
    // Words beyond the longest card's change nothing: a long answer is not counted through.
    return isFirstMessage ? Form::bubble : formForWordCount(numberOfWords(text, longestCard + 1), false);
}

Form formForWordCount(int words, bool isFirstMessage)
{
    if (isFirstMessage || words <= longestBubble)
        return Form::bubble;
    if (words <= longestCard)
        return Form::card;
    return Form::preview;
}

int readingTime(int wordCount)
{
    return std::max(1, static_cast<int>(std::round(wordCount / 200.0)));
}

} // namespace AnswerText
