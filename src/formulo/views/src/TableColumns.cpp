#include "TableColumns.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <cmath>
#include <numeric>

namespace Formulo {

namespace {

struct Span
{
    qreal least = 0; // the longest word
    qreal most = 0;  // the whole text on one line
};

// The widest line of a block's text wrapped at word boundaries only.
qreal widestLine(const QTextBlock &block, qreal lineWidth)
{
    QTextLayout layout(block.text(), block.charFormat().font());
    layout.setFormats(block.textFormats());
    QTextOption option = block.layout()->textOption();
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest;
}

Span cellSpan(const QTextTableCell &cell)
{
    Span span;
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (!block.isValid())
            continue;
        span.least = qMax(span.least, widestLine(block, 0));
        span.most = qMax(span.most, widestLine(block, 1e9));
    }
    return span;
}

void fit(QTextTable &table, qreal pageWidth)
{
    QTextTableFormat format = table.format();
    // A column's width holds its cells' padding and one border.
    const qreal around = 2 * format.cellPadding() + format.border() + format.cellSpacing();
    QList<Span> columns(table.columns());
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            const Span cell = cellSpan(table.cellAt(row, column));
            columns[column].least = qMax(columns[column].least, cell.least + around);
            columns[column].most = qMax(columns[column].most, cell.most + around);
        }
    }
    // A border besides runs beside every column and after the last.
    const qreal room = pageWidth - format.leftMargin() - format.rightMargin() - (table.columns() + 1) * format.border();
    const auto sum = [&](auto part) {
        return std::accumulate(columns.cbegin(), columns.cend(), qreal(0),
                               [&](qreal total, const Span &span) { return total + part(span); });
    };
    const qreal least = sum([](const Span &span) { return span.least; });
    const qreal most = sum([](const Span &span) { return span.most; });
    QList<QTextLength> widths;
    for (const Span &span : std::as_const(columns)) {
        qreal width = span.least;
        if (most <= room)
            width = span.most;
        else if (least < room)
            width += (room - least) * (span.most - span.least) / (most - least);
        // Whole points that still fit the page, but never below the longest
        // word: a column a fraction too narrow would break it.
        widths.append(QTextLength(QTextLength::FixedLength, qMax(std::ceil(span.least), std::floor(width))));
    }
    format.setColumnWidthConstraints(widths);
    table.setFormat(format);
}

void fitIn(QTextFrame &frame, qreal width)
{
    for (QTextFrame *child : frame.childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            fit(*table, width);
        fitIn(*child, width);
    }
}

} // namespace

void fitTableColumns(QTextDocument &document, qreal width)
{
    if (width > 0)
        fitIn(*document.rootFrame(), width);
}

} // namespace Formulo
