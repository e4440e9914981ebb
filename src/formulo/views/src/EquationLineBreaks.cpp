#include "EquationLineBreaks.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace Formulo::EquationLineBreaks {

namespace {

bool isSpace(QChar c)
{
    return c.category() == QChar::Separator_Space;
}

// Line-break classes CL, CP, EX, IS and SY: nothing breaks before them.
bool isClosing(QChar c)
{
    if (c.category() == QChar::Punctuation_Close)
        return true;
    static const QString closing = QStringLiteral(
        "!,.:;?/\u060C\u060D\u061B\u061F\u06D4\u3001\u3002\uFF01\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F");
    return closing.contains(c);
}

// Line-break class OP: nothing breaks after it.
bool isOpening(QChar c)
{
    return c.category() == QChar::Punctuation_Open;
}

bool isEquation(const QList<int> &equations, int position)
{
    return std::binary_search(equations.begin(), equations.end(), position);
}

int skipSpacesBack(const QString &text, int position)
{
    while (position > 0 && isSpace(text[position - 1]))
        --position;
    return position;
}

// The equation a break at `position` parts from its punctuation; -1 if none.
int partedEquation(const QString &text, const QList<int> &equations, int position)
{
    const int before = skipSpacesBack(text, position);
    if (before == 0)
        return -1;
    if (isClosing(text[position]) && isEquation(equations, before - 1))
        return before - 1;
    if (isEquation(equations, position) && isOpening(text[before - 1]))
        return position;
    return -1;
}

} // namespace

int keptLineEnd(const QString &text, const QList<int> &equations, int start, int end)
{
    if (end <= start || end >= text.size())
        return end;
    const int equation = partedEquation(text, equations, end);
    if (equation < 0)
        return end;
    // The opening punctuation before the equation goes with it.
    int glued = equation;
    for (int before = skipSpacesBack(text, glued); before > 0 && isOpening(text[before - 1]);
         before = skipSpacesBack(text, glued))
        glued = before - 1;

    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    breaks.setPosition(glued);
    int kept = breaks.isAtBoundary() ? glued : int(breaks.toPreviousBoundary());
    while (kept > start && !(breaks.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity))
        kept = int(breaks.toPreviousBoundary());
    return kept > start ? kept : end;
}

} // namespace Formulo::EquationLineBreaks
