/*
 * Reflows the bundled open-source notice. Rule lines of eight or more dashes split the text into
 * sections. The section before the first rule keeps its lines as they are. In each later section,
 * hard-wrapped lines are joined into paragraphs by a length and indentation test. withRuleLength
 * separately redraws every rule as a dash run of a chosen length.
 */
#include "views/Settings/NoticeLayout.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

bool isRule(const QString &line)
{
    // "--------" matches, but seven dashes do not. Trailing whitespace is allowed; leading
    // whitespace is not.
    static const QRegularExpression rule(QStringLiteral("^-{8,}\\s*$"));
    return rule.match(line).hasMatch();
}

// "1.", "2)", "(a)", "a)", "*", "-": a line starting one of these starts an item.
bool startsListItem(const QString &line)
{
    // The marker must be followed by whitespace, so "1.5" or "-x" does not start an item.
    static const QRegularExpression marker(QStringLiteral("^\\s*(\\d+[.)]|\\([A-Za-z0-9]+\\)|[A-Za-z][.)]|[*\\x{2022}-])\\s"));
    return marker.match(line).hasMatch();
}

qsizetype indentOf(const QString &line)
{
    qsizetype indent = 0;
    while (indent < line.size() && line.at(indent).isSpace())
        ++indent;
    return indent;
}

// Centred titles sit this deep; items' hanging lines sit shallower.
constexpr qsizetype centredIndent = 12;

// A line this much shorter than the licence's longest ended its paragraph,
// or is a heading, rather than being wrapped.
constexpr double wrappedShare = 0.6;

bool continues(const QString &previous, const QString &line, qsizetype width)
{
    const QString text = line.trimmed();
    return !previous.trimmed().isEmpty() && !text.isEmpty()
           && previous.size() >= wrappedShare * width
           && indentOf(previous) < centredIndent && indentOf(line) < centredIndent
           && !startsListItem(line)
           && !text.startsWith(QLatin1String("Copyright")) && !previous.trimmed().startsWith(QLatin1String("Copyright"));
}

void appendJoined(QStringList &out, const QStringList &licence)
{
    // The width is the longest line of this section only, so each licence is measured against
    // itself.
    qsizetype width = 0;
    for (const QString &line : licence)
        width = std::max(width, line.size());
    QString previous;
    for (const QString &line : licence) {
        // The decision uses the raw previous line, but the text joins onto out.last(), which may
        // already hold several joined lines.
        if (!out.isEmpty() && continues(previous, line, width))
            out.last() += QLatin1Char(' ') + line.trimmed();
        else
            out << line;
        previous = line;
    }
}

} // namespace

namespace NoticeLayout {

QString joinWrappedLines(const QString &notice)
{
    QStringList out;
    QStringList licence;
    bool beforeFirstRule = true;
    const auto endSection = [&] {
        if (beforeFirstRule)
            out << licence;
        else
            appendJoined(out, licence);
        licence.clear();
    };
    for (const QString &stored : notice.split(QLatin1Char('\n'))) {
        QString line = stored;
        // Trailing whitespace, including a CR from CRLF text, is stripped so that rule tests and
        // widths ignore it.
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (isRule(line)) {
            endSection();
            beforeFirstRule = false;
            // Each rule stays as its own line between sections.
            out << line;
        } else {
            licence << line;
        }
    }
    // Flushes the text after the last rule, or the whole notice if it has no rule.
    endSection();
    return out.join(QLatin1Char('\n'));
}

QString withRuleLength(const QString &notice, int dashes)
{
    QStringList lines = notice.split(QLatin1Char('\n'));
    // A length below 1 becomes 1, so 0 gives "-".
    const QString rule(std::max(dashes, 1), QLatin1Char('-'));
    for (QString &line : lines) {
        if (isRule(line))
            line = rule;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace NoticeLayout
