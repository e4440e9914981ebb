#pragma once

#include <QList>
#include <QString>

namespace Formulo {

// A text seen as user-perceived characters. `proxy` holds one UTF-16 unit per
// character, so patterns can run on it with character positions: a character
// of one BMP code point stands for itself, a line break (CR LF included) for
// "\n", any other cluster for a blank when it starts with white space and
// otherwise for a private-use character that no delimiter or backslash equals.
struct GraphemeText
{
    QString text;
    // Character i is text[bounds[i], bounds[i + 1]); four bytes a character,
    // as an answer of megabytes holds several of these at once.
    QList<int> bounds;
    QString proxy;

    explicit GraphemeText(const QString &text);

    qsizetype size() const { return proxy.size(); }
    QString mid(qsizetype from, qsizetype to) const { return text.mid(bounds[from], bounds[to] - bounds[from]); }
    // Valid while the text lives: read without a copy per character.
    QStringView character(qsizetype i) const
    {
        return QStringView(text).mid(bounds[i], bounds[i + 1] - bounds[i]);
    }

    // The same characters with every line feed (CR LF too) made a blank, position
    // for position.
    GraphemeText withLineFeedsAsBlanks() const;

private:
    GraphemeText() = default;
};

// Whether `text` starts (ends) with `part` as whole characters.
bool hasCharacterPrefix(const QString &text, const QString &part);
bool hasCharacterSuffix(const QString &text, const QString &part);

} // namespace Formulo
