#pragma once

#include "formulo/InlineText.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>

#include <memory>

class QPainter;
class QTextDocument;
class QThread;

namespace Formulo {

// Lays out running text with inline equation images: lines wrap with the
// text, and each line is as tall as its text and the parts of its images
// above and below the baseline.
class InlineTextLayout
{
public:
    struct Line
    {
        qreal top = 0;
        qreal baseline = 0;
        qreal bottom = 0;
        // Its characters: the paragraph and the range of it on this line.
        int block = 0;
        int start = 0;
        int length = 0;
    };

    struct PlacedImage
    {
        qsizetype piece = 0; // index into the pieces
        QRectF rect;
    };

    // Laid out first at `initialWidth`; a negative width does not wrap.
    InlineTextLayout(const QList<InlinePiece> &pieces, const QFont &font, qreal initialWidth = -1);
    ~InlineTextLayout();
    InlineTextLayout(const InlineTextLayout &) = delete;
    InlineTextLayout &operator=(const InlineTextLayout &) = delete;

    // Wraps at this width; a negative width does not wrap.
    void setWidth(qreal width);

    qreal height() const;
    // The widest line, unwrapped.
    qreal naturalWidth() const;
    // The widest line as laid out at the set width.
    qreal laidOutWidth() const { return widest; }
    const QList<Line> &lines() const { return laidOutLines; }
    // The characters of a line; an equation is an object replacement character.
    QString lineText(qsizetype line) const;
    const QList<PlacedImage> &images() const { return placedImages; }

    void draw(QPainter &painter, const QColor &foreground) const;
    // Only the lines and images that reach into the band from `top` to `bottom`.
    void draw(QPainter &painter, const QColor &foreground, qreal top, qreal bottom) const;

    // Laid out on a worker, drawn on the thread that shows it.
    void moveToThread(QThread *thread);

private:
    struct ImageAnchor
    {
        qsizetype piece;
        int block;
        int positionInBlock;
    };

    void layOut();
    // Qt's lines, but ending only where the line breaking rules allow.
    void breakLinesByTheRules() const;

    QList<InlinePiece> pieces;
    std::unique_ptr<QObject> objectHandler;
    std::unique_ptr<QTextDocument> document;
    QList<ImageAnchor> anchors;
    QList<Line> laidOutLines;
    QList<PlacedImage> placedImages;
    qreal width = -1;
    qreal widest = 0;
    bool laidOut = false;
};

} // namespace Formulo
