#pragma once

#include <QList>
#include <QTextCharFormat>

namespace Formulo {

struct FacedRun
{
    QString text;
    QTextCharFormat format;
};

// A text cut into runs of one script, each in a face that has its letters,
// blanks and marks between them included. Where the italic face lacks a
// script (Arabic in an oblique face made for Latin), the face the upright
// text takes for it is slanted instead, as browsers do.
QList<FacedRun> withCoveringFaces(const QString &text, const QTextCharFormat &format);

} // namespace Formulo
