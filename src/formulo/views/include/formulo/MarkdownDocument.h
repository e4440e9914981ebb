#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>

class QPainter;
class QTextDocument;
class QThread;

namespace Formulo {

// A Markdown text (CommonMark with the table, strikethrough, autolink,
// tag-filter and task-list extensions) laid out with our default theme.
// It never fetches anything: an image shows its alt text and raw HTML shows
// as the text it is.
class MarkdownDocument
{
public:
    struct Style
    {
        QFont font;         // the base text
        QColor foreground;  // text; tints, rules and borders are made from it
        QColor link;
        // Page themes set these; answers keep the defaults.
        QColor codeForeground;      // inline code; invalid: the text's colour
        int codeWeight = 0;         // inline code's QFont::Weight; 0: the text's weight
        bool htmlLineBreaks = false; // "<br />" breaks the line instead of showing as text
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    MarkdownDocument(const QString &markdown, const Style &style);
    ~MarkdownDocument();
    MarkdownDocument(const MarkdownDocument &) = delete;
    MarkdownDocument &operator=(const MarkdownDocument &) = delete;

    // Wrapped at `width`; a long text keeps only what reaches below
    // `seenHeight` and a few lines more, so the rest, never seen, is not
    // laid out. What it keeps lays out and draws as in the whole text.
    static std::unique_ptr<MarkdownDocument> seenDownTo(const QString &markdown, const Style &style, qreal width,
                                                        qreal seenHeight);

    // Wraps at this width; a negative width does not wrap.
    void setWidth(qreal width);
    qreal height() const;
    // The widest line as laid out at the set width.
    qreal laidOutWidth() const;
    // Wider than the set width, and the first table that makes it so runs
    // right to left: its start is at its right end.
    bool widerFromTheRight() const;

    void draw(QPainter &painter) const;
    // Only what reaches into the band from `top` to `bottom`.
    void draw(QPainter &painter, qreal top, qreal bottom) const;

    // Laid out on a worker, drawn on the thread that shows it.
    void moveToThread(QThread *thread);

    const QTextDocument &document() const { return *textDocument; }

private:
    std::unique_ptr<QTextDocument> textDocument;
    Style style;
};

} // namespace Formulo
