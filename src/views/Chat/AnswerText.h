#pragma once

#include <QString>

// What an answer's text holds besides its body: optional "Title:" and
// "Subtitle:" header lines, its length and the form it is shown in.
namespace AnswerText {

enum class Form { bubble, card, preview };

// The value behind the first occurrence of `after`, in any letter case and
// anywhere in the text, up to the next bare line feed; trimmed. Empty for none.
QString answerTitleValue(const QString &text, const QString &after);
QString title(const QString &text);
QString subtitle(const QString &text);
// The text without its "Title: <title>" and "Subtitle: <subtitle>" lines; trimmed.
QString answerBodyText(const QString &text);

// What the answer views show of a text, worked out in one go: for a long
// answer that is work for the renderer's worker, not for a frame.
struct Parts
{
    QString title;
    QString subtitle;
    QString bodyText;
    int wordCount = 0; // of the raw text, header lines included
};
Parts parts(const QString &text);
// The first answer of a conversation is always a bubble; others go by the
// words of the raw text: up to 14 a bubble, up to 50 a card, then a preview.
Form form(const QString &text, bool isFirstMessage);
// The same for a text of `words` words.
Form formForWordCount(int words, bool isFirstMessage);
// Whole minutes at 200 words a minute, halves rounded up, at least one.
int readingTime(int wordCount);

} // namespace AnswerText
