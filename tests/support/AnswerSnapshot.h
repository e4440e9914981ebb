#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

// An answer drawn through MarkdownLaTeX as a student would see it: on the
// scheme's background, in its text colour, at a given width and font size.
struct AnswerSnapshot
{
    enum class Scheme { light, dark };
    // fill: the answer takes the width, as a card; hug: it wraps at the
    // width and takes its widest line's, as a bubble.
    enum class Fit { fill, hug };

    QImage image;
    // Every warning Qt or QML printed while the answer was built and drawn.
    QStringList warnings;

    static QColor background(Scheme scheme);
    static QColor foreground(Scheme scheme);
    static QString name(Scheme scheme);

    static AnswerSnapshot render(const QString &text, int width, qreal fontSize, Scheme scheme,
                                 Fit fit = Fit::fill);
    // What is drawn: a rectangle holding the answer 16 points in from each
    // edge, with the properties text, fontSize, textColor and hug.
    static QByteArray qml();
};
