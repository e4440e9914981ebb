#pragma once

#include "formulo/MarkdownDocument.h"

#include <QTextCursor>
#include <QTextFormat>

struct cmark_node;

namespace Formulo {

// Writes a cmark-gfm tree into a text document, block by block, with the
// default theme. Only what the tree says is shown; nothing is loaded.
class MarkdownBuilder
{
public:
    // Per block: where the bars of the quotes it stands in are, measured from
    // the edge its text starts from (the right one for right-to-left text).
    static constexpr int quoteBarsProperty = QTextFormat::UserProperty + 10;
    // Per block, beside each bar: which quote it is, so each quote draws one
    // bar down all its blocks, the gaps between them included.
    static constexpr int quoteIdsProperty = QTextFormat::UserProperty + 11;

    MarkdownBuilder(QTextDocument &document, const MarkdownDocument::Style &style);

    void build(const QString &markdown);

private:
    struct Context
    {
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qreal indent = 0; // on the side the text starts from
        QList<qreal> quoteBars;
        QList<int> quoteIds;
        int listLevel = 0;
        bool tight = false;
        QColor foreground;
        QString *pendingMarker = nullptr; // the list marker the item's first block takes
    };

    void blocks(cmark_node *parent, const Context &context, int depth);
    void block(cmark_node *node, const Context &context, int depth);
    void paragraph(cmark_node *node, const Context &context, const QTextCharFormat &format, qreal topSpacing,
                   int depth);
    void codeBlock(const QString &code, const Context &context);
    void list(cmark_node *node, const Context &context, int depth);
    void table(cmark_node *node, const Context &context, int depth);
    void thematicBreak(const Context &context);
    void inlines(cmark_node *parent, const QTextCharFormat &format, int depth);
    void inlineNode(cmark_node *node, const QTextCharFormat &format, int depth);

    // Indents, markers, quote bars and tables stand on the side the text
    // starts from.
    static QTextBlockFormat blockFormat(const Context &context);
    static void setStartMargin(QTextFrameFormat &format, const Context &context);
    static void markQuotes(QTextBlockFormat &format, const Context &context);
    void startBlock(QTextBlockFormat format, const QTextCharFormat &charFormat, const Context &context,
                    qreal topSpacing);
    void insertMarker(const Context &context, QTextBlockFormat &format, const QTextCharFormat &charFormat);
    void finish();

    QTextCharFormat baseFormat(const Context &context) const;
    QFont monospaceFont() const;
    qreal em() const;
    qreal blockSpacing(const Context &context) const;

    QTextDocument &document;
    MarkdownDocument::Style style;
    QTextCursor cursor;
    int quotes = 0;
    bool reuseBlock = true;        // the cursor's block is fresh and empty
    bool containerHasBlocks = false;
    bool lastWasContainer = false; // the last thing written was a frame or table
};

} // namespace Formulo
