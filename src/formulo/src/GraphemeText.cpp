#include "GraphemeText.h"

#include "LineBreaks.h"

#include <QTextBoundaryFinder>

namespace Formulo {

namespace {

constexpr QChar otherCharacter(0xE000);

QChar proxyFor(QStringView cluster)
{
    // A lone surrogate falls through to the code-point checks below.
    if (cluster.size() == 1 && !cluster.front().isSurrogate())
        return cluster.front();
    // CR LF is one cluster, but it must still read as a line break.
    if (cluster == u"\r\n")
        return QLatin1Char('\n');
    // Longer clusters are classed by their first code point; a cluster is never empty here.
    const char32_t first = cluster.toUcs4().value(0);
    if (isLineBreak(first))
        return QLatin1Char('\n');
    if (QChar::isSpace(first))
        return QLatin1Char(' ');
    return otherCharacter;
}

bool isBoundary(const QString &text, qsizetype position)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    return finder.isAtBoundary();
}

} // namespace

GraphemeText::GraphemeText(const QString &source) : text(source)
{
    // Each cluster takes at least one UTF-16 unit, so the text's length is an upper bound for both
    // lists.
    bounds.reserve(text.size() + 1);
    proxy.reserve(text.size());
    bounds.append(0);
    // An empty text has bounds {0} and size 0.
    if (text.isEmpty())
        return;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // Example: "e" + U+0301 + "x" gives bounds {0, 2, 3} and a proxy of the private-use character
    // followed by "x".
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        proxy.append(proxyFor(QStringView(text).mid(start, end - start)));
        bounds.append(int(end));
        start = end;
    }
}

GraphemeText GraphemeText::withLineFeedsAsBlanks() const
{
    GraphemeText copy;
    copy.text.reserve(text.size());
    copy.proxy.reserve(proxy.size());
    copy.bounds.reserve(bounds.size());
    copy.bounds.append(0);
    for (qsizetype i = 0; i < size(); ++i) {
        const QStringView c = QStringView(text).mid(bounds[i], bounds[i + 1] - bounds[i]);
        // Only LF and CR LF become blanks; a lone CR or U+2028 keeps its "\n" proxy.
        const bool lineFeed = c == u"\n" || c == u"\r\n";
        if (lineFeed)
            copy.text.append(QLatin1Char(' '));
        else
            copy.text.append(c);
        copy.proxy.append(lineFeed ? QLatin1Char(' ') : proxy.at(i));
        // The offsets are rebuilt because a two-unit CR LF shrinks to one blank, which shifts
        // every later bound down by one.
        copy.bounds.append(int(copy.text.size()));
    }
    return copy;
}

bool hasCharacterPrefix(const QString &text, const QString &part)
{
    // Example: "a" + U+0301 starts with "a", but offset 1 is inside the cluster, so the result is
    // false.
    return text.startsWith(part) && isBoundary(text, part.size());
}

bool hasCharacterSuffix(const QString &text, const QString &part)
{
    return text.endsWith(part) && isBoundary(text, text.size() - part.size());
}

} // namespace Formulo
