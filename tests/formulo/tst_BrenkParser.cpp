/*
 * Table-driven checks of BrenkParser::splitIntoBlocks, which cuts an answer at blank lines into
 * blocks marked markdown or latex. Also checks normalizedText on a single component. The rows fix
 * several rules: which line feeds cut, how line breaks inside display maths are joined, and that
 * backslashes change only inside maths.
 */
#include "formulo/BrenkParser.h"

#include <QTest>

Q_DECLARE_METATYPE(Formulo::BrenkParser::Block)

namespace tst_BrenkParser {

using namespace Formulo;
using Block = BrenkParser::Block;
using Style = BrenkParser::Block::Style;

class TestBrenkParser : public QObject
{
    Q_OBJECT
private slots:
    void splitsAnswers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Block>>("expected");

        // Empty text and a lone blank line give no blocks at all. A single line feed is kept as a
        // markdown block of its own.
        QTest::newRow("empty") << QString() << QList<Block>();
        QTest::newRow("two line feeds") << "\n\n" << QList<Block>();
        // A block counts as latex when it holds any maths, as with the middle paragraph of the
        // next row.
        QTest::newRow("one line feed") << "\n" << QList<Block>{{"\n", Style::markdown}};
        QTest::newRow("three paragraphs")
            << "First part.\n\nThen $x^2$ here.\n\nLast part."
            << QList<Block>{{"First part.", Style::markdown}, {"Then $x^2$ here.", Style::latex},
                            {"Last part.", Style::markdown}};
        // Only two line feeds in a row cut. A carriage return between them prevents the cut, so
        // text with CR LF line ends stays one block.
        QTest::newRow("CR LF CR LF does not cut") << "one\r\n\r\ntwo" << QList<Block>{{"one\r\n\r\ntwo", Style::markdown}};
        QTest::newRow("CR LF LF does not cut") << "one\r\n\ntwo" << QList<Block>{{"one\r\n\ntwo", Style::markdown}};
        // Worked example with "a\n\n\nb": the first pair cuts, leaving "\nb" as the next block.
        // With four line feeds the second pair also cuts, and the empty piece between the pairs is
        // dropped, leaving just "b".
        QTest::newRow("three line feeds") << "a\n\n\nb" << QList<Block>{{"a", Style::markdown}, {"\nb", Style::markdown}};
        QTest::newRow("four line feeds") << "a\n\n\n\nb" << QList<Block>{{"a", Style::markdown}, {"b", Style::markdown}};
        // Inside display maths, delimited by $$ or \[ \], a line break becomes a space, whether it
        // is LF or CR LF. The line break before the maths stays.
        QTest::newRow("display over a line feed")
            << "Word\n$$a +\nb$$" << QList<Block>{{"Word\n$$a + b$$", Style::latex}};
        QTest::newRow("display over CR LF")
            << "Word\r\n$$a +\r\nb$$" << QList<Block>{{"Word\r\n$$a + b$$", Style::latex}};
        QTest::newRow("bracketed display over a line feed")
            << "Word\n\\[a +\nb\\]" << QList<Block>{{"Word\n\\[a + b\\]", Style::latex}};
        QTest::newRow("named equation, no dollar sign")
            << R"(\begin{equation}x\end{equation})" << QList<Block>{{R"(\begin{equation}x\end{equation})", Style::latex}};
        QTest::newRow("control space doubled") << R"(so $a\ b$)" << QList<Block>{{R"(so $a\\ b$)", Style::latex}};
        QTest::newRow("control space outside maths kept") << R"(so a\ b)" << QList<Block>{{R"(so a\ b)", Style::markdown}};
        QTest::newRow("double backslash gets a third") << R"($a\\ b$)" << QList<Block>{{R"($a\\\ b$)", Style::latex}};
        // Escaped dollars open no maths, so the block stays markdown.
        QTest::newRow("escaped dollars") << R"(costs \$5 or \$6)" << QList<Block>{{R"(costs \$5 or \$6)", Style::markdown}};
        // Identical paragraphs are both kept; blocks are not merged by content.
        QTest::newRow("equal paragraphs both kept")
            << "$x$\n\n$x$" << QList<Block>{{"$x$", Style::latex}, {"$x$", Style::latex}};
    }
    void splitsAnswers()
    {
        QFETCH(QString, text);
        QFETCH(QList<Block>, expected);
        QCOMPARE(BrenkParser::splitIntoBlocks(text), expected);
    }

    void normalizesOneComponent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // normalizedText joins a line break only inside an equation. A line feed between two
        // separate equations, or in text with no equation, is left as is.
        QTest::newRow("inline over a line feed") << "$a\nb$" << "$a b$";
        QTest::newRow("line feed between equations stays") << "$a$\n$b$" << "$a$\n$b$";
        QTest::newRow("no equation") << "a\nb" << "a\nb";
    }
    void normalizesOneComponent()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(BrenkParser::normalizedText(Component(text, ComponentType::text)), expected);
    }
};

QTEST_GUILESS_MAIN(TestBrenkParser)

} // namespace tst_BrenkParser

#include "tst_BrenkParser.moc"
