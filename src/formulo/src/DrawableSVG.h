#pragma once

#include <QByteArray>

namespace Formulo {

// MathJax's markup made drawable by QtSvg: MathJax draws stretched delimiters
// in nested svg elements whose <use> references QtSvg cannot resolve, so each
// nested svg becomes a group placed by the same transform.
QByteArray drawableSVG(const QByteArray &markup);

} // namespace Formulo
