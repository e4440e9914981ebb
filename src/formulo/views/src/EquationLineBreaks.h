#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace Formulo::EquationLineBreaks {

// Where a line of running text may end, by the Unicode line breaking rules
// (ICU's line iterator), each inline equation (an object replacement
// character) standing in as a letter: what may not follow a word on a line's
// start may not follow an equation either. Qt ends a line after any inline
// object, which leaves a "." or "%" after an equation to start the next one.

// The positions at which a line may end, ascending, the text's end included.
QList<int> opportunities(const QString &text);

// The last opportunity after `start` and at or before `end`; `end` when there
// is none (a run wider than the line, which only breaks inside itself).
int lineEndAtOrBefore(const QList<int> &opportunities, int start, int end);

// The run that no line may part around `position`: from the last opportunity
// at or before it to the first after it.
std::pair<int, int> unbrokenRunAround(const QList<int> &opportunities, int position);

} // namespace Formulo::EquationLineBreaks
