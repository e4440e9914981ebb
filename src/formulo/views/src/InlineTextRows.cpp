#include "InlineTextRows.h"

#include "formulo/InlineTextLayout.h"

#include "EquationLineBreaks.h"
#include "LineBreaks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace Formulo::InlineTextRows {

namespace {

constexpr QChar leftToRightMark(0x200E);
constexpr QChar rightToLeftMark(0x200F);

// The text the line breaking rules read: each image an object character.
QString joinedText(const QList<InlinePiece> &pieces)
{
    QString text;
    for (const InlinePiece &piece : pieces)
        text += piece.image ? QString(QChar::ObjectReplacementCharacter) : piece.text;
    return text;
}

// The pieces covering the characters from `from` to `to` of the joined text.
QList<InlinePiece> slice(const QList<InlinePiece> &pieces, qsizetype from, qsizetype to)
{
    QList<InlinePiece> sliced;
    qsizetype position = 0;
    for (const InlinePiece &piece : pieces) {
        const qsizetype length = piece.image ? 1 : piece.text.size();
        const qsizetype start = qMax(from, position);
        const qsizetype end = qMin(to, position + length);
        if (start < end) {
            InlinePiece part = piece;
            if (!piece.image)
                part.text = piece.text.mid(start - position, end - start);
            sliced.append(part);
        }
        position += length;
    }
    return sliced;
}

bool showsSomething(const QList<InlinePiece> &pieces)
{
    return std::any_of(pieces.begin(), pieces.end(), [](const InlinePiece &piece) {
        return piece.image || !piece.text.trimmed().isEmpty();
    });
}

// The row's own end is a line's end: the spaces and the one line break
// before it would only add an empty line.
qsizetype withoutEndingBreak(const QString &text, qsizetype from, qsizetype end)
{
    while (end > from && text[end - 1].isSpace() && !isLineBreak(text[end - 1].unicode()))
        --end;
    if (end > from && text[end - 1] == u'\n' && end - 1 > from && text[end - 2] == u'\r')
        return end - 2;
    return end > from && isLineBreak(text[end - 1].unicode()) ? end - 1 : end;
}

// Whether the run is wider than `width`: its images and text added up
// first, laid out only when that comes near.
bool wider(const QList<InlinePiece> &run, const QFont &font, qreal width)
{
    qreal estimate = 0;
    QString text;
    for (const InlinePiece &piece : run) {
        if (piece.image)
            estimate += piece.image->size.width();
        else
            text += piece.text;
    }
    estimate += QFontMetricsF(font).horizontalAdvance(text);
    if (estimate < width * 0.9)
        return false;
    InlineTextLayout laidOut(run, font);
    laidOut.setWidth(-1);
    return laidOut.laidOutWidth() > width;
}

// A mark that gives a cut part the direction of the line it came from: a
// part alone would take the direction of its own first letter.
QChar directionMark(const QString &text, qsizetype position)
{
    qsizetype start = position;
    while (start > 0 && !isLineBreak(text[start - 1].unicode()))
        --start;
    qsizetype end = position;
    while (end < text.size() && !isLineBreak(text[end].unicode()))
        ++end;
    return text.mid(start, end - start).isRightToLeft() ? rightToLeftMark : leftToRightMark;
}

QList<InlinePiece> marked(QList<InlinePiece> pieces, QChar mark, bool atEnd)
{
    if (atEnd)
        pieces.append(InlinePiece{QString(mark), {}, 0});
    else
        pieces.prepend(InlinePiece{QString(mark), {}, 0});
    return pieces;
}

} // namespace

QList<Row> rows(const QList<InlinePiece> &pieces, const QFont &font, qreal width)
{
    const QString text = joinedText(pieces);
    QList<int> opportunities;
    QList<Row> cut;
    qsizetype rest = 0; // where the text not yet in a row starts
    for (qsizetype position = text.indexOf(QChar::ObjectReplacementCharacter); position >= 0;
         position = text.indexOf(QChar::ObjectReplacementCharacter, position + 1)) {
        if (position < rest)
            continue;
        if (opportunities.isEmpty())
            opportunities = EquationLineBreaks::opportunities(text);
        const auto [runStart, runEnd] = EquationLineBreaks::unbrokenRunAround(opportunities, int(position));
        const qsizetype start = qMax<qsizetype>(runStart, rest);
        const QList<InlinePiece> run = slice(pieces, start, withoutEndingBreak(text, start, runEnd));
        if (!wider(run, font, width))
            continue;
        const QChar mark = directionMark(text, position);
        const QList<InlinePiece> before = slice(pieces, rest, withoutEndingBreak(text, rest, start));
        if (showsSomething(before))
            cut.append({marked(before, mark, true), false});
        cut.append({marked(run, mark, false), true});
        rest = runEnd;
    }
    if (cut.isEmpty())
        return {{pieces, false}};
    const QList<InlinePiece> after = slice(pieces, rest, text.size());
    if (showsSomething(after))
        cut.append({marked(after, directionMark(text, rest), false), false});
    return cut;
}

ComponentImage unwrappedImage(const QList<InlinePiece> &pieces, const QFont &font, qreal scale,
                              ImageRenderingMode mode, const QColor &foreground)
{
    InlineTextLayout laidOut(pieces, font);
    laidOut.setWidth(-1);
    const QSizeF size(laidOut.laidOutWidth(), laidOut.height());
    QImage image(qCeil(size.width() * scale), qCeil(size.height() * scale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // A template image's ink is its alpha: drawn in any opaque colour.
    laidOut.draw(painter, mode == ImageRenderingMode::original ? foreground : QColor(Qt::black));
    painter.end();
    return {image, size, std::nullopt, mode};
}

} // namespace Formulo::InlineTextRows
