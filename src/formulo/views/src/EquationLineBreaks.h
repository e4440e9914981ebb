#pragma once

#include <QList>
#include <QString>

namespace Formulo::EquationLineBreaks {

// Where a line of running text may end around its inline equations, each an
// object character of the text at the positions `equations` (ascending).
// Qt ends a line after any inline object, so an equation followed by a
// comma can leave the comma to start the next line. As the Unicode line
// breaking rules have it, no line starts with closing punctuation (even
// after spaces), nor ends with opening punctuation before an equation.

// Where a line laid out from `start` to `end` should end instead: before
// the equation and the punctuation glued to it, at the last break
// opportunity after `start`. `end` when the line ends well there, or when
// nothing before the equation fits on the line.
int keptLineEnd(const QString &text, const QList<int> &equations, int start, int end);

} // namespace Formulo::EquationLineBreaks
