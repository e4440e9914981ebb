#include "formulo/MarkdownDocument.h"

#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

using namespace Formulo;

namespace {

MarkdownDocument::Style style()
{
    QFont font;
    font.setPixelSize(17);
    return {font, Qt::black, Qt::blue};
}

QList<QTextCharFormat> formatsOf(const QTextDocument &document, const QString &text)
{
    QList<QTextCharFormat> formats;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(text))
                formats.append(it.fragment().charFormat());
        }
    }
    return formats;
}

} // namespace

class TestMarkdownDocument : public QObject
{
    Q_OBJECT
private slots:
    // An answer never makes the app fetch anything or run its markup.
    void imagesShowTheirAltTextAndHtmlShowsAsText()
    {
        MarkdownDocument markdown("![a cell](https://example.org/cell.png) <img src=\"x.png\"> "
                                  "<script>alert(1)</script>\n\n<div>block</div>",
                                  style());
        const QTextDocument &document = markdown.document();
        const QString text = document.toPlainText();
        QVERIFY(text.contains("a cell"));
        QVERIFY(text.contains("<img src=\"x.png\">"));
        QVERIFY(text.contains("<script>alert(1)</script>"));
        QVERIFY(text.contains("<div>block</div>"));
        QVERIFY(!text.contains("cell.png"));
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                QVERIFY(!it.fragment().charFormat().isImageFormat());
                QVERIFY(!it.fragment().charFormat().isAnchor());
            }
        }
    }

    void inlineStyles()
    {
        MarkdownDocument markdown("**bold** *italic* ~~gone~~ `code` [link](https://example.org) "
                                  "www.example.com",
                                  style());
        const QTextDocument &document = markdown.document();
        QCOMPARE(formatsOf(document, "bold").first().fontWeight(), int(QFont::Bold));
        QVERIFY(formatsOf(document, "italic").first().fontItalic());
        QVERIFY(formatsOf(document, "gone").first().fontStrikeOut());
        const QTextCharFormat code = formatsOf(document, "code").first();
        QVERIFY(code.fontFixedPitch());
        QVERIFY(code.background().style() != Qt::NoBrush);
        const QTextCharFormat link = formatsOf(document, "link").first();
        QCOMPARE(link.anchorHref(), "https://example.org");
        QCOMPARE(link.foreground().color(), QColor(Qt::blue));
        QCOMPARE(formatsOf(document, "www.example.com").first().anchorHref(), "http://www.example.com");
    }

    void headingsAreLargerThanText()
    {
        MarkdownDocument markdown("# Title\n\nbody", style());
        const int title = QFontInfo(formatsOf(markdown.document(), "Title").first().font()).pixelSize();
        QVERIFY(title > 17);
        QCOMPARE(QFontInfo(formatsOf(markdown.document(), "body").first().font()).pixelSize(), 17);
    }

    void listsKeepTheirMarkersAndNumbers()
    {
        MarkdownDocument markdown("3. third\n4. fourth\n\n- dot\n\n- [x] done\n- [ ] todo", style());
        const QString text = markdown.document().toPlainText();
        QVERIFY2(text.contains("3.\u2002third") && text.contains("4.\u2002fourth"), qPrintable(text));
        QVERIFY(text.contains("\u2022\u2002dot"));
        QVERIFY(text.contains("\u2611\u2002done") && text.contains("\u2610\u2002todo"));
    }

    void codeBlocksAndTablesAreBoxed()
    {
        MarkdownDocument markdown("```\nx = 1\ny = 2\n```\n\n| a | b |\n|---|--:|\n| 1 | 2 |\n| 3 | 4 |", style());
        const QList<QTextFrame *> frames = markdown.document().rootFrame()->childFrames();
        QCOMPARE(frames.size(), 2);
        QVERIFY(frames[0]->frameFormat().background().style() != Qt::NoBrush);
        const auto *table = qobject_cast<QTextTable *>(frames[1]);
        QVERIFY(table);
        QCOMPARE(table->rows(), 3);
        QCOMPARE(table->columns(), 2);
        QVERIFY(table->format().border() > 0);
        QCOMPARE(table->cellAt(0, 0).firstCursorPosition().block().text(), "a");
        QCOMPARE(table->cellAt(2, 1).firstCursorPosition().block().blockFormat().alignment() & Qt::AlignRight,
                 Qt::AlignRight);
        QVERIFY(formatsOf(markdown.document(), "x = 1").first().fontFixedPitch());
    }

    void nothingTakesNoRoom()
    {
        MarkdownDocument markdown("\n", style());
        markdown.setWidth(300);
        QVERIFY(markdown.height() < 1);
    }

    void deepNestingStillShowsItsText()
    {
        MarkdownDocument markdown(QString(5000, '>') + " deep " + QString(3000, '*') + "x", style());
        markdown.setWidth(300);
        QVERIFY(markdown.document().toPlainText().contains("deep"));
        QVERIFY(markdown.height() > 0);
    }
};

QTEST_MAIN(TestMarkdownDocument)
#include "tst_MarkdownDocument.moc"
