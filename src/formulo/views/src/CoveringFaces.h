#pragma once

#include <QList>
#include <QTextCharFormat>

namespace Formulo {

struct FacedRun
{
    QString text;
    QTextCharFormat format;
};

// A slanted text cut into runs of one script, each in a face that has its
// letters: where the italic face lacks a script (Arabic in an oblique face
// made for Latin), the face the upright text takes for it is slanted
// instead, as browsers do. Upright text comes back as it is.
QList<FacedRun> withCoveringFaces(const QString &text, const QTextCharFormat &format);

} // namespace Formulo
