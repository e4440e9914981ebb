#pragma once

#include "formulo/Font.h"
#include "formulo/Renderer.h"
#include "formulo/RenderingSettings.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QPainter;
class QThread;

namespace Formulo {

// How an answer is shown: the width its rows wrap at, its text size and
// colours, the rendering settings in force, and how far down it is seen.
struct AnswerLayoutOptions
{
    qreal width = 0;
    // Points; 0 stands for the body text style.
    qreal fontSize = 0;
    QColor color = Qt::black;
    QColor linkColor = QColor(0x2f, 0x7c, 0xf6);
    // Rows that would start at or below this are left out; negative: none are.
    qreal maxHeight = -1;
    ImageRenderingMode imageRenderingMode = ImageRenderingMode::templateImage;
    ErrorMode errorMode = ErrorMode::original;
    bool unencodeHTML = false;
    ParsingMode parsingMode = ParsingMode::onlyEquations;
    bool processEscapes = false;

    friend bool operator==(const AnswerLayoutOptions &, const AnswerLayoutOptions &) = default;
};

// What only the main thread can read: the fonts and the screen's pixel ratio.
struct AnswerLayoutMetrics
{
    Font font;
    QFont textFont;
    qreal imageScale = 1;

    static AnswerLayoutMetrics of(const AnswerLayoutOptions &options);
};

// Laid-out text that a row draws a band of.
class TextDrawing
{
public:
    virtual ~TextDrawing() = default;
    virtual void draw(QPainter &painter, const QColor &foreground, qreal top, qreal bottom) const = 0;
};

// A text row's pixels drawn on the worker, so its first frame on the main
// thread only copies them. Taken once: later frames draw anew, and the
// memory goes with the first.
class DrawnAhead
{
public:
    // What all rows may hold at once, drawn and not yet taken: layouts made
    // ahead for rows that never come (a long stored chat) hold no more.
    static constexpr qint64 maximumHeldBytes = 32 * 1024 * 1024;

    DrawnAhead(QImage pixels, const QColor &foreground);
    ~DrawnAhead();
    DrawnAhead(const DrawnAhead &) = delete;
    DrawnAhead &operator=(const DrawnAhead &) = delete;

    // Whether `bytes` more may be held.
    static bool roomFor(qint64 bytes);
    // The pixels, if drawn in `colour` at `scale` and not taken before. Main thread.
    std::optional<QImage> take(const QColor &colour, qreal scale);

private:
    void release();

    QImage pixels;
    QColor foreground;
};

// One row of an answer as the answer view stacks its paragraphs: a band of
// laid-out text, a display equation's image, or an equation's TeX or error
// text; with the room its paragraph leaves above and below it.
struct AnswerRow
{
    enum class Kind { text, equationImage, equationText };

    Kind kind = Kind::text;
    qreal gapAbove = 0;
    qreal gapBelow = 0;
    // Of the band, the image, or the plain text as estimated here.
    qreal height = 0;
    // The widest line of the row's text, or the part of the image's width
    // that the row's width shows.
    qreal contentWidth = 0;
    // Wider than the row, with its start at its right end (a right-to-left
    // table): shown from there.
    bool startsAtRight = false;
    std::shared_ptr<const TextDrawing> text; // text; null for a row that only keeps room
    qreal textTop = 0;                       // where the band starts in `text`
    bool wholeText = true;                   // the band is all of `text`
    ComponentImage image;                    // equationImage
    QString plainText;                       // equationText
    std::shared_ptr<DrawnAhead> drawnAhead;  // text rows near the top, laid out on the worker

    qreal extent() const { return gapAbove + height + gapBelow; }
    // The row's text, from the row's top at 0 down to its extent.
    void drawText(QPainter &painter, const QColor &foreground) const;
};

// An answer split into paragraphs, its equations typeset and drawn, its
// texts laid out at the width, all as rows: what the answer view shows, made
// where it costs no frame. Tall texts are cut into bands, so a view builds
// only the bands in sight.
class AnswerLayout
{
public:
    // The tallest band a row draws, in points.
    static constexpr int bandHeight = 512;
    // Text rows that start above this, in points, are drawn ahead.
    static constexpr int drawnAheadHeight = 1000;

    // Any thread; the text drawings move to `owner`, the thread that draws
    // them. Off the main thread, the rows of the first screen are drawn
    // ahead too (`drawAhead`).
    static std::shared_ptr<const AnswerLayout> make(const QString &text, const AnswerLayoutOptions &options,
                                                    const AnswerLayoutMetrics &metrics, QThread *owner,
                                                    bool drawAhead = false);

    const QList<AnswerRow> &rows() const { return answerRows; }
    // The rows' extents added up.
    qreal height() const { return total; }
    // The widest of the rows' contents, so a view can hug the answer.
    qreal contentWidth() const { return widest; }
    // Rows were left out below `maxHeight`.
    bool truncated() const { return cut; }

private:
    QList<AnswerRow> answerRows;
    qreal total = 0;
    qreal widest = 0;
    bool cut = false;

    friend class AnswerLayoutBuilder;
};

} // namespace Formulo
