/*
 * Checks how MarkdownDocument renders the same Markdown under two Style values. The first is an
 * answer style with a 15 px font and dark gray text. The second is a page style that adds a black
 * DemiBold code foreground, HTML line breaks and centred alignment. Each test builds
 * QTextDocuments from short Markdown and reads back block text, block count, fragment char formats
 * or the default text option.
 */
#include "formulo/MarkdownDocument.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTest>

namespace tst_MarkdownPageTheme {

using namespace Formulo;

// The empty last member leaves the code colour unset, so inline code falls back to the dark gray
// text colour, as inlineCodeTakesThePageColourAndWeight checks.
MarkdownDocument::Style answerStyle()
{
    QFont font;
    font.setPixelSize(15);
    return {font, Qt::darkGray, Qt::blue, {}}; // code in the text's colour
}

// Because it starts from answerStyle, any difference between the two documents comes only from the
// four fields set here.
MarkdownDocument::Style pageStyle()
{
    MarkdownDocument::Style style = answerStyle();
    style.codeForeground = Qt::black;
    style.codeWeight = QFont::DemiBold;
    style.htmlLineBreaks = true;
    style.alignment = Qt::AlignHCenter;
    return style;
}

// Returns the char format of the first fragment, in document order, whose text contains `text`. If
// none does, it returns a default format, and the caller's colour and weight checks then fail.
QTextCharFormat formatOf(const QTextDocument &document, const QString &text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat();
        }
    }
    return {};
}

// A page's own Markdown theme changes only what it sets; an answer, drawn
// with the defaults, shows inline HTML as the text it is.
class TestMarkdownPageTheme : public QObject
{
    Q_OBJECT
private slots:
    void lineBreakTagsBreakOnlyUnderAPageTheme_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<bool>("pageTheme");
        QTest::addColumn<QString>("shown");
        // QChar::LineSeparator is how QTextDocument holds a line break within a block. That is why
        // a page break still leaves a block count of 1.
        const QString lineBreak(QChar::LineSeparator);
        QTest::newRow("answer keeps <br />") << "a<br />b" << false << "a<br />b";
        QTest::newRow("answer keeps <br>") << "a<br>b" << false << "a<br>b";
        // A bare br tag in either case, with or without the slash, becomes a break under the page
        // style. Other tags, and a br carrying attributes, stay as literal text.
        QTest::newRow("page breaks <br />") << "a<br />b" << true << "a" + lineBreak + "b";
        QTest::newRow("page breaks <BR/>") << "a<BR/>b" << true << "a" + lineBreak + "b";
        QTest::newRow("page keeps other tags") << "a<b>b</b>" << true << "a<b>b</b>";
        QTest::newRow("page keeps a break with attributes") << "a<br class=x>b" << true << "a<br class=x>b";
    }
    void lineBreakTagsBreakOnlyUnderAPageTheme()
    {
        QFETCH(QString, markdown);
        QFETCH(bool, pageTheme);
        QFETCH(QString, shown);
        MarkdownDocument document(markdown, pageTheme ? pageStyle() : answerStyle());
        QCOMPARE(document.document().firstBlock().text(), shown);
        // The break must not split the paragraph into a second block.
        QCOMPARE(document.document().blockCount(), 1);
    }

    void inlineCodeTakesThePageColourAndWeight()
    {
        MarkdownDocument answer("text `code`", answerStyle());
        MarkdownDocument page("text `code`", pageStyle());
        const QTextCharFormat answerCode = formatOf(answer.document(), "code");
        const QTextCharFormat pageCode = formatOf(page.document(), "code");
        QCOMPARE(answerCode.foreground().color(), QColor(Qt::darkGray));
        // An unset code weight leaves answer code lighter than DemiBold.
        QVERIFY(answerCode.fontWeight() < QFont::DemiBold);
        QCOMPARE(pageCode.foreground().color(), QColor(Qt::black));
        QCOMPARE(pageCode.fontWeight(), int(QFont::DemiBold));
        // The text around the code keeps the base style.
        QCOMPARE(formatOf(page.document(), "text").foreground().color(), QColor(Qt::darkGray));
    }

    void pageLinesAreCentred()
    {
        MarkdownDocument answer("text", answerStyle());
        MarkdownDocument page("text", pageStyle());
        // The mask keeps only the horizontal bits, so any vertical flags in the alignment do not
        // affect the comparison.
        QCOMPARE(answer.document().defaultTextOption().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(page.document().defaultTextOption().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
};

QTEST_MAIN(TestMarkdownPageTheme)

} // namespace tst_MarkdownPageTheme

#include "tst_MarkdownPageTheme.moc"
