/*
 * Turns markdown into the blocks, frames and tables of a QTextDocument. build parses the text with
 * cmark-gfm and its table, strikethrough, autolink, tagfilter and tasklist extensions, then walks
 * the tree. blocks and block send each block node to a writer for its kind, and inlines and
 * inlineNode write the text with character formats stacked from the enclosing nodes. A Context
 * copied down the tree carries direction, indent, quote bars, list state and colour. The builder's
 * own flags track whether the cursor's block may be reused and whether anything has been written
 * yet; frames and tables leave the cursor in a fresh block, which finish collapses if nothing
 * fills it.
 */
#include "MarkdownBuilder.h"

#include "CoveringFaces.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <memory>
#include <optional>

namespace Formulo {

namespace {

// Deeper nesting is shown as its plain text: the tree may be as deep as the
// answer is long.
constexpr int maxDepth = 32;

// A node's literal text, or an empty string for nodes that have none, such as containers, so
// callers can test isEmpty instead of null.
QString literal(cmark_node *node)
{
    const char *text = cmark_node_get_literal(node);
    return text ? QString::fromUtf8(text) : QString();
}

// The type as cmark names it; extension nodes such as tables, tasklist items and strikethrough are
// told apart by this name.
QString typeName(cmark_node *node)
{
    return QString::fromLatin1(cmark_node_get_type_string(node));
}

// Every literal in the subtree, in document order, for text nested too deep to format. A node adds
// its text on entry, or on any event when it has no children; soft breaks carry no literal and
// become spaces, so two source lines of one paragraph read as one line.
QString flatText(cmark_node *root)
{
    QString text;
    std::unique_ptr<cmark_iter, decltype(&cmark_iter_free)> iter(cmark_iter_new(root), &cmark_iter_free);
    cmark_event_type event;
    while ((event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE) {
        cmark_node *node = cmark_iter_get_node(iter.get());
        if (event == CMARK_EVENT_ENTER || cmark_node_first_child(node) == nullptr) {
            const QString part = literal(node);
            if (!part.isEmpty())
                text += part;
            else if (cmark_node_get_type(node) == CMARK_NODE_SOFTBREAK)
                text += QLatin1Char(' ');
        }
    }
    return text;
}

// Scales in the unit the font was set in: a pixel size is rounded and kept at least 1, so 13 px at
// 0.9 becomes 12 px; a point size is scaled exactly.
QFont scaled(QFont font, qreal factor)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
    else
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(color.alphaF() * alpha);
    return color;
}

// Three unordered markers cycle by nesting level: levels 0 and 3 share the first, 1 and 4 the
// second.
QString bullet(int level)
{
    static const QString bullets[] = {QStringLiteral("\u2022"), QStringLiteral("\u25E6"), QStringLiteral("\u25AA")};
    return bullets[level % 3];
}

// "<br>", "<br/>" or "<br />", in any case.
bool isLineBreakTag(const QString &html)
{
    // Static, so the pattern is compiled once; it is matched against trimmed text, so surrounding
    // spaces or a trailing newline still count as a break.
    static const QRegularExpression tag(QStringLiteral("^<br\\s*/?>$"),
                                        QRegularExpression::CaseInsensitiveOption);
    return tag.match(html.trimmed()).hasMatch();
}

// The direction of the first letter with a strong direction, as a text's
// paragraph direction is found; none when it has no such letter.
std::optional<Qt::LayoutDirection> strongDirection(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate pair is joined into one code point, so letters outside the basic plane are
        // classed by their own direction; a lone surrogate is classed as it stands.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // Only L, R and AL are strong; digits, spaces and punctuation are skipped, so a line
        // opening with digits and then a Hebrew word is right to left.
        switch (QChar::direction(c)) {
        case QChar::DirL:
            return Qt::LeftToRight;
        case QChar::DirR:
        case QChar::DirAL:
            return Qt::RightToLeft;
        default:
            break;
        }
    }
    return std::nullopt;
}

// A block's direction, from its text; left to right when none of it tells.
Qt::LayoutDirection textDirection(cmark_node *root)
{
    // Literals are looked at on entry only, in document order, so the first strong letter anywhere
    // in the block decides, even one inside a code span or a nested item.
    std::unique_ptr<cmark_iter, decltype(&cmark_iter_free)> iter(cmark_iter_new(root), &cmark_iter_free);
    cmark_event_type event;
    while ((event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE) {
        if (event != CMARK_EVENT_ENTER)
            continue;
        const QString text = literal(cmark_iter_get_node(iter.get()));
        if (const std::optional<Qt::LayoutDirection> direction = strongDirection(text))
            return *direction;
    }
    return Qt::LeftToRight;
}

// Gives the cursor's empty block no height, for the fresh block standing before a frame or table,
// or left after the last one, which would otherwise show as an empty line.
void collapse(QTextCursor &cursor)
{
    QTextBlockFormat format;
    format.setLineHeight(0, QTextBlockFormat::FixedHeight);
    format.setTopMargin(0);
    format.setBottomMargin(0);
    cursor.setBlockFormat(format);
}

} // namespace

// The cursor starts in the document's first, empty block, which the first startBlock formats in
// place because reuseBlock starts true.
MarkdownBuilder::MarkdownBuilder(QTextDocument &document, const MarkdownDocument::Style &style)
    : document(document), style(style), cursor(&document)
{
}

void MarkdownBuilder::build(const QString &markdown)
{
    // The core extensions must be registered before cmark_find_syntax_extension can find them by
    // name.
    cmark_gfm_core_extensions_ensure_registered();
    std::unique_ptr<cmark_parser, decltype(&cmark_parser_free)> parser(cmark_parser_new(CMARK_OPT_DEFAULT),
                                                                         &cmark_parser_free);
    for (const char *name : {"table", "strikethrough", "autolink", "tagfilter", "tasklist"}) {
        // An extension that is not found is left out, and its syntax is then parsed as plain
        // markdown.
        if (cmark_syntax_extension *extension = cmark_find_syntax_extension(name))
            cmark_parser_attach_syntax_extension(parser.get(), extension);
    }
    // cmark takes UTF-8 bytes with an explicit length, so no terminator is needed.
    const QByteArray utf8 = markdown.toUtf8();
    cmark_parser_feed(parser.get(), utf8.constData(), size_t(utf8.size()));
    // Locals are destroyed in reverse order, so the tree is freed before the parser that built it.
    std::unique_ptr<cmark_node, decltype(&cmark_node_free)> root(cmark_parser_finish(parser.get()),
                                                                 &cmark_node_free);
    // The top-level context: left to right, no indent, no quotes, no list, in the theme's text
    // colour.
    Context context;
    context.foreground = style.foreground;
    if (root)
        blocks(root.get(), context, 0);
    // Runs even when there is no tree, so an empty text leaves only a collapsed block.
    finish();
}

// The pixel size the font actually resolves to, the unit for indents, spacing and padding; a 12 pt
// font at 96 dpi gives 16.
qreal MarkdownBuilder::em() const
{
    return QFontInfo(style.font).pixelSize();
}

qreal MarkdownBuilder::blockSpacing(const Context &context) const
{
    // Blocks in a tight list sit closer: with em 16 that is 4 px between them against 9.6 px
    // elsewhere.
    return (context.listLevel > 0 && context.tight ? 0.25 : 0.6) * em();
}

// Every run starts from the theme font and the context's colour, which a quote dims; headings,
// code and table cells build their formats on it.
QTextCharFormat MarkdownBuilder::baseFormat(const Context &context) const
{
    QTextCharFormat format;
    format.setFont(style.font);
    format.setForeground(context.foreground);
    return format;
}

QFont MarkdownBuilder::monospaceFont() const
{
    // Code is set at 90% of the body size in the system's fixed-pitch family, and asks the font
    // matcher for a fixed-pitch face.
    QFont font = scaled(style.font, 0.9);
    font.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    font.setFixedPitch(true);
    return font;
}

void MarkdownBuilder::blocks(cmark_node *parent, const Context &context, int depth)
{
    // Each block of the text takes its own direction; what it holds, its
    // items, quoted blocks and cells, follow it.
    const bool topLevel = cmark_node_get_type(parent) == CMARK_NODE_DOCUMENT;
    // Each child is one level deeper, which is the depth block checks against maxDepth.
    for (cmark_node *node = cmark_node_first_child(parent); node; node = cmark_node_next(node)) {
        if (!topLevel) {
            block(node, context, depth + 1);
            continue;
        }
        // A copy, so one block's direction never reaches its siblings.
        Context own = context;
        own.direction = textDirection(node);
        block(node, own, depth + 1);
    }
}

// The indent goes on the start side: with indent 25.6, a right-to-left block gets a 25.6 right
// margin and no left one.
QTextBlockFormat MarkdownBuilder::blockFormat(const Context &context)
{
    QTextBlockFormat format;
    format.setLayoutDirection(context.direction);
    if (context.direction == Qt::RightToLeft)
        format.setRightMargin(context.indent);
    else
        format.setLeftMargin(context.indent);
    return format;
}

// The same start-side indent, for the frames of code blocks and for tables.
void MarkdownBuilder::setStartMargin(QTextFrameFormat &format, const Context &context)
{
    if (context.direction == Qt::RightToLeft)
        format.setRightMargin(context.indent);
    else
        format.setLeftMargin(context.indent);
}

// Stores each enclosing quote's bar offset and id as two parallel lists, outermost first, for draw
// to read back; a block outside every quote gets neither property.
void MarkdownBuilder::markQuotes(QTextBlockFormat &format, const Context &context)
{
    if (context.quoteBars.isEmpty())
        return;
    QVariantList bars;
    for (qreal x : context.quoteBars)
        bars.append(x);
    QVariantList ids;
    for (int id : context.quoteIds)
        ids.append(id);
    format.setProperty(quoteBarsProperty, bars);
    format.setProperty(quoteIdsProperty, ids);
}

void MarkdownBuilder::block(cmark_node *node, const Context &context, int depth)
{
    // Past the nesting limit the whole subtree becomes one plain paragraph, so deep nesting
    // neither recurses further nor loses its text.
    if (depth > maxDepth) {
        startBlock(blockFormat(context), baseFormat(context), context, blockSpacing(context));
        cursor.insertText(flatText(node), baseFormat(context));
        return;
    }
    switch (cmark_node_get_type(node)) {
    case CMARK_NODE_PARAGRAPH:
        paragraph(node, context, baseFormat(context), blockSpacing(context), depth);
        return;
    case CMARK_NODE_HEADING: {
        // Heading sizes relative to the body font, levels 1 to 6; a level 2 heading of a 12 pt
        // font is 16.2 pt.
        static const qreal sizes[] = {1.6, 1.35, 1.2, 1.05, 1.0, 0.9};
        // Clamped so the index into sizes stays in range whatever level the parser reports.
        const int level = qBound(1, cmark_node_get_heading_level(node), 6);
        QTextCharFormat format = baseFormat(context);
        format.setFont(scaled(style.font, sizes[level - 1]));
        format.setFontWeight(QFont::Bold);
        // Headings take a fixed 0.9 em above them, tight list or not, unless they open a list item
        // and so take list spacing in insertMarker.
        paragraph(node, context, format, 0.9 * em(), depth);
        return;
    }
    case CMARK_NODE_CODE_BLOCK: {
        QString code = literal(node);
        // cmark ends a code block's literal with a newline; kept, it would leave an empty last
        // line in the frame.
        if (code.endsWith(QLatin1Char('\n')))
            code.chop(1);
        codeBlock(code, context);
        return;
    }
    case CMARK_NODE_HTML_BLOCK: {
        // Shown as the text it is, never interpreted.
        QString html = literal(node);
        if (html.endsWith(QLatin1Char('\n')))
            html.chop(1);
        // Like a paragraph, an HTML block takes any pending list marker before its text.
        QTextBlockFormat format = blockFormat(context);
        insertMarker(context, format, baseFormat(context));
        cursor.insertText(html, baseFormat(context));
        return;
    }
    case CMARK_NODE_THEMATIC_BREAK:
        thematicBreak(context);
        return;
    case CMARK_NODE_BLOCK_QUOTE: {
        Context quote = context;
        // The bar stands 0.15 em inside the current indent and the quoted text one em further in;
        // with em 16, a quote inside a quote has bars at 2.4 and 18.4 and its text at 32.
        quote.quoteBars.append(context.indent + 0.15 * em());
        // Ids count up from 1 over the whole build, so two quotes at the same indent still draw
        // separate bars.
        quote.quoteIds.append(++quotes);
        quote.indent += em();
        // Quoted text is drawn at three quarters of the enclosing alpha, so each nested quote
        // fades further.
        quote.foreground = withAlpha(context.foreground, 0.75);
        blocks(node, quote, depth);
        return;
    }
    case CMARK_NODE_LIST:
        list(node, context, depth);
        return;
    default:
        break;
    }
    // Tables are an extension type, found by name; any other block node has its children written
    // as blocks.
    if (typeName(node) == QLatin1String("table"))
        table(node, context, depth);
    else
        blocks(node, context, depth);
}

void MarkdownBuilder::startBlock(QTextBlockFormat format, const QTextCharFormat &charFormat, const Context &context,
                                 qreal topSpacing)
{
    // Only the first block written gets no space above it: containerHasBlocks starts false and
    // every writer sets it to true.
    format.setTopMargin(containerHasBlocks ? topSpacing : 0);
    markQuotes(format, context);
    // A fresh empty block, the document's first or the one after a frame or table, is formatted in
    // place rather than left empty above a new one.
    if (reuseBlock) {
        cursor.setBlockFormat(format);
        cursor.setBlockCharFormat(charFormat);
        reuseBlock = false;
    } else {
        cursor.insertBlock(format, charFormat);
    }
    containerHasBlocks = true;
    lastWasContainer = false;
}

void MarkdownBuilder::insertMarker(const Context &context, QTextBlockFormat &format,
                                   const QTextCharFormat &charFormat)
{
    QString marker;
    // The marker is written once: clearing the list's string through the pointer makes later
    // blocks of the same item start without it.
    if (context.pendingMarker && !context.pendingMarker->isEmpty()) {
        // An en space separates the marker from the item's text.
        marker = *context.pendingMarker + QStringLiteral("\u2002");
        context.pendingMarker->clear();
        // The marker hangs left of the item's text.
        format.setTextIndent(-QFontMetricsF(style.font).horizontalAdvance(marker));
    }
    // Marker or not, the block takes the context's block spacing.
    startBlock(format, charFormat, context, blockSpacing(context));
    if (!marker.isEmpty()) {
        QTextCharFormat markerFormat = charFormat;
        // The marker is set in the plain body font, so a heading's size or weight cannot change
        // its width from the one measured for the hanging indent.
        markerFormat.setFont(style.font);
        cursor.insertText(marker, markerFormat);
    }
}

void MarkdownBuilder::paragraph(cmark_node *node, const Context &context, const QTextCharFormat &format,
                                qreal topSpacing, int depth)
{
    QTextBlockFormat paragraphFormat = blockFormat(context);
    // An item's first paragraph carries its marker and takes list spacing; other paragraphs and
    // headings take the spacing they were given.
    if (context.pendingMarker && !context.pendingMarker->isEmpty()) {
        insertMarker(context, paragraphFormat, format);
    } else {
        startBlock(paragraphFormat, format, context, topSpacing);
    }
    inlines(node, format, depth);
}

void MarkdownBuilder::codeBlock(const QString &code, const Context &context)
{
    // A pending marker is written in a block of its own, ahead of the frame.
    if (context.pendingMarker && !context.pendingMarker->isEmpty()) {
        QTextBlockFormat format = blockFormat(context);
        insertMarker(context, format, baseFormat(context));
    }
    // Taken after any marker is written, so only a code block that opens the document gets no top
    // margin.
    const bool first = !containerHasBlocks;
    // The fresh block the frame would follow is collapsed, so it adds no empty line above the
    // code.
    if (reuseBlock)
        collapse(cursor);
    QTextFrameFormat frameFormat;
    // The background is the theme's text colour at 8% of its alpha, so it follows the theme.
    frameFormat.setBackground(withAlpha(style.foreground, 0.08));
    frameFormat.setPadding(0.5 * em());
    frameFormat.setBorder(0);
    setStartMargin(frameFormat, context);
    frameFormat.setTopMargin(first ? 0 : blockSpacing(context));
    frameFormat.setBottomMargin(0);
    QTextFrame *frame = cursor.insertFrame(frameFormat);
    QTextCharFormat format = baseFormat(context);
    format.setFont(monospaceFont());
    // The code's block gets a fresh format with no indent of its own, since the frame carries the
    // indent; quote marks are added so quote bars run beside code too.
    QTextBlockFormat codeFormat;
    markQuotes(codeFormat, context);
    cursor.setBlockFormat(codeFormat);
    cursor.setBlockCharFormat(format);
    cursor.insertText(code, format);
    // Moves to just past the frame's last position, into the empty block after it, which the next
    // block reuses through reuseBlock.
    cursor.setPosition(frame->lastPosition() + 1);
    reuseBlock = true;
    containerHasBlocks = true;
    lastWasContainer = true;
}

void MarkdownBuilder::list(cmark_node *node, const Context &context, int depth)
{
    const bool ordered = cmark_node_get_list_type(node) == CMARK_ORDERED_LIST;
    // Ordered markers keep the delimiter the source used, so an item written 3) shows as 3).
    const QString delimiter = cmark_node_get_list_delim(node) == CMARK_PAREN_DELIM ? QStringLiteral(")")
                                                                                    : QStringLiteral(".");
    // Numbering starts where the source list does, so a list opening at 7 numbers 7, 8, 9.
    int number = cmark_node_get_list_start(node);
    for (cmark_node *item = cmark_node_first_child(node); item; item = cmark_node_next(item)) {
        QString marker;
        // A task item shows a checked or empty ballot box in place of a number or bullet, and
        // still advances the count.
        if (typeName(item) == QLatin1String("tasklist"))
            marker = cmark_gfm_extensions_get_tasklist_item_checked(item) ? QStringLiteral("\u2611")
                                                                          : QStringLiteral("\u2610");
        else if (ordered)
            marker = QString::number(number) + delimiter;
        else
            marker = bullet(context.listLevel);
        ++number;

        // Each item is indented 1.6 em past its list, 25.6 px at em 16, and takes its tightness
        // from the list.
        Context itemContext = context;
        itemContext.listLevel = context.listLevel + 1;
        itemContext.indent = context.indent + 1.6 * em();
        itemContext.tight = cmark_node_get_list_tight(node);
        // Points at this loop's local marker, which the item's first block clears when it writes
        // it.
        itemContext.pendingMarker = &marker;
        blocks(item, itemContext, depth);
        if (!marker.isEmpty()) { // an empty item
            // A marker no block took, as for an empty item or one that opens with a table or rule,
            // gets a block of its own after the item's content.
            QTextBlockFormat format = blockFormat(itemContext);
            insertMarker(itemContext, format, baseFormat(itemContext));
        }
    }
}

void MarkdownBuilder::table(cmark_node *node, const Context &context, int depth)
{
    // At least one column, so a table reported with none still gets a valid grid.
    const int columns = qMax(1, int(cmark_gfm_extensions_get_table_columns(node)));
    const uint8_t *alignments = cmark_gfm_extensions_get_table_alignments(node);
    // Rows are gathered first because insertTable needs the row count up front; a table without
    // rows writes nothing.
    QList<cmark_node *> rows;
    for (cmark_node *row = cmark_node_first_child(node); row; row = cmark_node_next(row))
        rows.append(row);
    if (rows.isEmpty())
        return;

    // As with code blocks: no top margin only when the table opens the document, and a fresh block
    // before it is collapsed.
    const bool first = !containerHasBlocks;
    if (reuseBlock)
        collapse(cursor);
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderBrush(withAlpha(style.foreground, 0.3));
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    // Collapsed 1 px borders at 30% of the text alpha, padding inside cells and no spacing between
    // them.
    format.setBorderCollapse(true);
    format.setCellPadding(0.3 * em());
    format.setCellSpacing(0);
    // A right-to-left table stands at the right, its first column rightmost:
    // the mirror image of a left-to-right one.
    const bool rightToLeft = context.direction == Qt::RightToLeft;
    setStartMargin(format, context);
    if (rightToLeft)
        format.setAlignment(Qt::AlignRight);
    format.setTopMargin(first ? 0 : blockSpacing(context));
    format.setBottomMargin(0);
    QTextTable *table = cursor.insertTable(int(rows.size()), columns, format);

    for (int r = 0; r < rows.size(); ++r) {
        const bool header = cmark_gfm_extensions_get_table_row_is_header(rows[r]);
        int c = 0;
        // Cells beyond the column count are dropped; a short row leaves its last cells empty.
        for (cmark_node *cell = cmark_node_first_child(rows[r]); cell && c < columns;
             cell = cmark_node_next(cell), ++c) {
            // In right-to-left text a logical column goes to the mirrored physical one: with 3
            // columns, column 0 lands in column 2.
            cursor = table->cellAt(r, rightToLeft ? columns - 1 - c : c).firstCursorPosition();
            // A marker names a physical side, as a browser reads it in either
            // direction; a cell without one starts where its text does.
            QTextBlockFormat cellFormat;
            cellFormat.setLayoutDirection(context.direction);
            markQuotes(cellFormat, context);
            // The parser's l, c and r markers set an alignment; anything else, or no alignment
            // array at all, follows the leading side.
            switch (alignments ? alignments[c] : 0) {
            case 'l': cellFormat.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); break;
            case 'c': cellFormat.setAlignment(Qt::AlignHCenter); break;
            case 'r': cellFormat.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); break;
            default: cellFormat.setAlignment(Qt::AlignLeading); break;
            }
            cursor.setBlockFormat(cellFormat);
            QTextCharFormat textFormat = baseFormat(context);
            if (header)
                textFormat.setFontWeight(QFont::Bold);
            // A cell's content is written as inlines into the cell's first block, one level
            // deeper.
            inlines(cell, textFormat, depth + 1);
        }
    }
    // Leaves the table for the empty block after it, as code frames do.
    cursor.setPosition(table->lastPosition() + 1);
    reuseBlock = true;
    containerHasBlocks = true;
    lastWasContainer = true;
}

void MarkdownBuilder::thematicBreak(const Context &context)
{
    QTextBlockFormat format = blockFormat(context);
    // A rule across the full width of an otherwise empty block, spaced like any other block.
    format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    format.setBackground(withAlpha(style.foreground, 0.3));
    startBlock(format, baseFormat(context), context, blockSpacing(context));
}

void MarkdownBuilder::inlines(cmark_node *parent, const QTextCharFormat &format, int depth)
{
    // Each inline child is one level deeper, so nested formatting counts toward maxDepth as blocks
    // do.
    for (cmark_node *node = cmark_node_first_child(parent); node; node = cmark_node_next(node))
        inlineNode(node, format, depth + 1);
}

void MarkdownBuilder::inlineNode(cmark_node *node, const QTextCharFormat &format, int depth)
{
    // Too deep: the rest of the subtree is written as plain text in the format reached so far.
    if (depth > maxDepth) {
        cursor.insertText(flatText(node), format);
        return;
    }
    // A copy, so a node's formatting reaches its children but never its siblings.
    QTextCharFormat inner = format;
    switch (cmark_node_get_type(node)) {
    case CMARK_NODE_TEXT:
        // Text goes in as the runs withCoveringFaces makes from it, each with its own format.
        for (const FacedRun &run : withCoveringFaces(literal(node), format))
            cursor.insertText(run.text, run.format);
        return;
    case CMARK_NODE_HTML_INLINE: // shown as the text it is, but for a line break where the theme allows
        if (style.htmlLineBreaks && isLineBreakTag(literal(node)))
            cursor.insertText(QString(QChar::LineSeparator), format);
        else
            cursor.insertText(literal(node), format);
        return;
    case CMARK_NODE_SOFTBREAK:
        cursor.insertText(QStringLiteral(" "), format);
        return;
    case CMARK_NODE_LINEBREAK:
        // U+2028 breaks the line without starting a new block, so margins, marker indent and quote
        // marks stay with the paragraph.
        cursor.insertText(QString(QChar::LineSeparator), format);
        return;
    case CMARK_NODE_CODE: {
        QFont font = monospaceFont();
        // Code keeps the boldness and slant around it; a positive theme code weight overrides the
        // boldness.
        font.setBold(format.fontWeight() >= QFont::Bold);
        if (style.codeWeight > 0)
            font.setWeight(QFont::Weight(style.codeWeight));
        font.setItalic(format.fontItalic());
        inner.setFont(font);
        // An invalid code colour keeps the surrounding colour, a link's included.
        if (style.codeForeground.isValid())
            inner.setForeground(style.codeForeground);
        inner.setBackground(withAlpha(style.foreground, 0.08));
        cursor.insertText(literal(node), inner);
        return;
    }
    case CMARK_NODE_EMPH:
        inner.setFontItalic(true);
        break;
    case CMARK_NODE_STRONG:
        inner.setFontWeight(QFont::Bold);
        break;
    case CMARK_NODE_LINK:
        inner.setAnchor(true);
        // The URL is only stored as the anchor's href; nothing is fetched.
        inner.setAnchorHref(QString::fromUtf8(cmark_node_get_url(node)));
        inner.setForeground(style.link);
        inner.setFontUnderline(true);
        break;
    case CMARK_NODE_IMAGE:
        // Its alt text only: nothing is loaded.
        break;
    default:
        // Strikethrough is an extension type, known by name; an unknown leaf is written as its
        // literal, and an unknown container falls through to its children.
        if (typeName(node) == QLatin1String("strikethrough"))
            inner.setFontStrikeOut(true);
        else if (cmark_node_first_child(node) == nullptr) {
            cursor.insertText(literal(node), format);
            return;
        }
        break;
    }
    // Children take the format built above; for an image they are its alt text, in the surrounding
    // format.
    inlines(node, inner, depth);
}

void MarkdownBuilder::finish()
{
    // A fresh block left at the end (after a table or a code block, or of an
    // empty text) takes no room.
    if (reuseBlock)
        collapse(cursor);
}

} // namespace Formulo
