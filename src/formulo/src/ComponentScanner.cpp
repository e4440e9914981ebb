#include "ComponentScanner.h"

#include "formulo/Parser.h"

#include "LineBreaks.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

// The patterns are matched by hand rather than by a regular-expression engine:
// on the character proxy every position is one user-perceived character, and
// each search is linear, where a backtracking engine's lazy scan grows with the
// square of a hostile line.
//
// For open \s*(.*?)\s* close, the leftmost match at a start is ended by the
// first closing delimiter after the opening one, provided that every line break
// between them lies in the white space next to a delimiter; if that one fails,
// every later one fails too. Without the \s* there may be no line break at all.

namespace Formulo {

namespace {

struct Match
{
    qsizetype start;
    qsizetype end;
    int kind;
};

// What the patterns need to know of the text, computed once per parse; four
// bytes a position, as an answer may run to megabytes.
struct TextIndex
{
    const QString &proxy;
    std::vector<qint32> lineBreaksBefore; // line breaks in [0, p)
    std::vector<qint32> nextNonSpace;     // first non-space at or after p
    std::vector<qint32> afterLastNonSpace; // one past the last non-space before p

    explicit TextIndex(const QString &proxy) : proxy(proxy)
    {
        const qsizetype n = proxy.size();
        lineBreaksBefore.assign(n + 1, 0);
        nextNonSpace.assign(n + 1, qint32(n));
        afterLastNonSpace.assign(n + 1, 0);
        for (qsizetype p = 0; p < n; ++p) {
            lineBreaksBefore[p + 1] = lineBreaksBefore[p] + (isLineBreak(proxy.at(p).unicode()) ? 1 : 0);
            afterLastNonSpace[p + 1] = proxy.at(p).isSpace() ? afterLastNonSpace[p] : qint32(p + 1);
        }
        for (qsizetype p = n - 1; p >= 0; --p)
            nextNonSpace[p] = proxy.at(p).isSpace() ? nextNonSpace[p + 1] : qint32(p);
    }

    bool hasLineBreak(qsizetype from, qsizetype to) const
    {
        return to > from && lineBreaksBefore[to] - lineBreaksBefore[from] > 0;
    }
};

class PatternScanner
{
public:
    PatternScanner(const TextIndex &index, const Parser::EquationComponent &pattern, int kind)
        : index(index), pattern(pattern), kind(kind)
    {
    }

    // The leftmost match that starts at or after `from`.
    std::optional<Match> next(qsizetype from)
    {
        const QString &proxy = index.proxy;
        while (true) {
            const qsizetype start = proxy.indexOf(pattern.open, from);
            if (start < 0)
                return std::nullopt;
            const qsizetype bodyStart = start + pattern.open.size();
            const qsizetype close = firstClose(bodyStart);
            if (close < 0)
                return std::nullopt;
            if (bodyFits(bodyStart, close))
                return Match{start, close + pattern.close.size(), kind};
            from = start + 1;
        }
    }

private:
    qsizetype firstClose(qsizetype from)
    {
        const bool known = memoFrom >= 0 && from >= memoFrom && (memoClose < 0 || from <= memoClose);
        if (!known) {
            memoFrom = from;
            memoClose = index.proxy.indexOf(pattern.close, from);
        }
        return memoClose;
    }

    bool bodyFits(qsizetype from, qsizetype to) const
    {
        if (!pattern.spacesAroundBody)
            return !index.hasLineBreak(from, to);
        const qsizetype coreStart = std::min<qsizetype>(index.nextNonSpace[from], to);
        const qsizetype coreEnd = std::max<qsizetype>(index.afterLastNonSpace[to], coreStart);
        return !index.hasLineBreak(coreStart, coreEnd);
    }

    const TextIndex &index;
    const Parser::EquationComponent &pattern;
    int kind;
    qsizetype memoFrom = -1;
    qsizetype memoClose = -1;
};

// The non-overlapping matches of one pattern from the current position on,
// found only as far as the parse needs them.
class MatchList
{
public:
    MatchList(const TextIndex &index, const Parser::EquationComponent &pattern, int kind)
        : scanner(index, pattern, kind)
    {
    }

    // The n-th match from the head; null when there are fewer.
    const Match *at(qsizetype n)
    {
        while (first + n >= qsizetype(list.size()) && extend()) {
        }
        return first + n < qsizetype(list.size()) ? &list[size_t(first + n)] : nullptr;
    }

    // Drops the matches before `position`. The next match from `position` is
    // the kept head unless the head straddles it; then only that scan starts
    // again, from `position`, and goes no further than the parse asks.
    void advanceTo(qsizetype position)
    {
        while (first < qsizetype(list.size()) && list[size_t(first)].end <= position)
            ++first;
        if (first < qsizetype(list.size()) && list[size_t(first)].start < position) {
            list.clear();
            first = 0;
            scanFrom = position;
            exhausted = false;
        } else if (first == qsizetype(list.size())) {
            list.clear();
            first = 0;
            scanFrom = std::max(scanFrom, position);
        }
    }

    // The match of this pattern that alone could enclose [start, end).
    const Match *lastStartingAtOrBefore(qsizetype start)
    {
        while ((list.size() == size_t(first) || list.back().start <= start) && extend()) {
        }
        const auto begin = list.begin() + first;
        auto it = std::upper_bound(begin, list.end(), start,
                                   [](qsizetype s, const Match &m) { return s < m.start; });
        return it == begin ? nullptr : &*(it - 1);
    }

private:
    bool extend()
    {
        if (exhausted)
            return false;
        const std::optional<Match> match = scanner.next(scanFrom);
        if (!match) {
            // No match starts at or after scanFrom, so none after any later position either.
            exhausted = true;
            return false;
        }
        list.push_back(*match);
        scanFrom = match->end;
        return true;
    }

    PatternScanner scanner;
    std::vector<Match> list;
    qsizetype first = 0;
    qsizetype scanFrom = 0;
    bool exhausted = false;
};

bool isEnclosed(const Match &match, std::vector<MatchList> &lists)
{
    for (MatchList &list : lists) {
        const Match *other = list.lastStartingAtOrBefore(match.start);
        if (other && other->end >= match.end && (other->start != match.start || other->end != match.end))
            return true;
    }
    return false;
}

bool isValid(const Match &match, qsizetype textStart, const QString &proxy,
             const Parser::EquationComponent &pattern, std::vector<MatchList> &lists)
{
    const qsizetype bodyStart = match.start + pattern.open.size();
    const qsizetype bodyEnd = match.end - pattern.close.size();
    if (bodyEnd <= bodyStart)
        return false;
    if (match.start > textStart && proxy.at(match.start - 1) == QLatin1Char('\\'))
        return false;
    if (bodyEnd > textStart && proxy.at(bodyEnd - 1) == QLatin1Char('\\'))
        return false;
    return !isEnclosed(match, lists);
}

} // namespace

QList<Segment> scanComponents(const GraphemeText &text)
{
    const QList<Parser::EquationComponent> &patterns = Parser::equationComponents();
    const TextIndex index(text.proxy);
    std::vector<MatchList> lists;
    for (int kind = 0; kind < patterns.size(); ++kind)
        lists.emplace_back(index, patterns[kind], kind);
    std::vector<qsizetype> cursor(lists.size(), 0);

    QList<Segment> segments;
    const qsizetype length = text.size();
    qsizetype position = 0;
    while (position < length) {
        // The valid match with the smallest start; on a tie the earlier kind.
        std::fill(cursor.begin(), cursor.end(), 0);
        std::optional<Match> selected;
        while (true) {
            int best = -1;
            const Match *bestMatch = nullptr;
            for (size_t kind = 0; kind < lists.size(); ++kind) {
                const Match *match = lists[kind].at(cursor[kind]);
                if (match && (!bestMatch || match->start < bestMatch->start)) {
                    best = int(kind);
                    bestMatch = match;
                }
            }
            if (best < 0)
                break;
            const Match candidate = *bestMatch;
            if (isValid(candidate, position, text.proxy, patterns[best], lists)) {
                selected = candidate;
                break;
            }
            ++cursor[size_t(best)];
        }
        if (!selected) {
            segments.append({ComponentType::text, position, length});
            break;
        }
        if (selected->start > position)
            segments.append({ComponentType::text, position, selected->start});
        segments.append({patterns[selected->kind].equation, selected->start, selected->end});
        position = selected->end;
        for (MatchList &list : lists)
            list.advanceTo(position);
    }
    return segments;
}

} // namespace Formulo
