/*
 * Tests Formulo::Parser, which splits text into plain text and five kinds of equation: $, $$, \[
 * \], and the equation and equation* environments. It also tests how those pieces are grouped into
 * blocks. Expectations come from hand-written rows and from a slow regular-expression reference,
 * compared on thousands of seeded random texts. Every parse must rebuild its input exactly from
 * the components' original text. A timed test bounds the work spent on long, hostile inputs.
 */
#include "formulo/Parser.h"

#include <QRandomGenerator>
#include <QTest>

namespace tst_Parser {

using namespace Formulo;

// Turns components into their description strings, so results compare as a QStringList and print
// readably when a comparison fails.
QStringList describe(const QList<Component> &components)
{
    QStringList list;
    for (const Component &component : components)
        list.append(component.description());
    return list;
}

// The parse as the patterns state it, pass by pass with a regular-expression
// engine: slow, but plainly right for texts of single-unit characters.
QStringList referenceParse(QString text)
{
    // The patterns are compiled once. They use lazy bodies, and . does not match line breaks by
    // default, so a line break inside an equation breaks the match. The \s* around display bodies
    // still lets line breaks sit next to their delimiters.
    static const QList<std::pair<ComponentType, QRegularExpression>> kinds{
        {ComponentType::inlineEquation, QRegularExpression(R"(\$(.*?)\$)")},
        {ComponentType::texEquation, QRegularExpression(R"(\$\$\s*(.*?)\s*\$\$)")},
        {ComponentType::blockEquation, QRegularExpression(R"(\\\[\s*(.*?)\s*\\\])")},
        {ComponentType::namedEquation,
         QRegularExpression(R"(\\begin\{equation\}\s*(.*?)\s*\\end\{equation\})")},
        {ComponentType::namedNoNumberEquation,
         QRegularExpression(R"(\\begin\{equation\*\}\s*(.*?)\s*\\end\{equation\*\})")},
    };
    // A half-open span [start, end) in the remaining text, plus an index into kinds.
    struct Found
    {
        qsizetype start, end;
        int kind;
    };
    QStringList result;
    // Each pass collects every match of every kind in the remaining text and keeps the earliest
    // valid one. It emits the text before that match, then the match itself, and starts again on
    // what follows.
    while (!text.isEmpty()) {
        QList<Found> all;
        for (int kind = 0; kind < kinds.size(); ++kind) {
            // globalMatch gives non-overlapping matches within one kind, but matches of different
            // kinds may overlap or nest.
            auto matches = kinds[kind].second.globalMatch(text);
            while (matches.hasNext()) {
                const auto match = matches.next();
                all.append({match.capturedStart(), match.capturedEnd(), kind});
            }
        }
        std::optional<Found> selected;
        for (const Found &found : all) {
            const ComponentType type = kinds[found.kind].first;
            // A component's text is the span without its delimiters. For example, "$$" matched as
            // an inline equation has an empty body and is rejected, so "a $$ b" stays text.
            const Component component(text.mid(found.start, found.end - found.start), type);
            // closeAt is where the closing delimiter starts. A backslash just before it escapes
            // the close, as a backslash before the opening escapes the open.
            const qsizetype closeAt = found.end - closingDelimiter(type).size();
            // A match lying inside a larger match of any kind is dropped. This is how $b$ inside
            // an equation environment stays part of the named equation.
            const bool enclosed = std::any_of(all.begin(), all.end(), [&](const Found &other) {
                return other.start <= found.start && other.end >= found.end
                    && (other.start != found.start || other.end != found.end);
            });
            const bool valid = !component.text.isEmpty()
                && (found.start == 0 || text.at(found.start - 1) != QLatin1Char('\\'))
                && (closeAt == 0 || text.at(closeAt - 1) != QLatin1Char('\\')) && !enclosed;
            // The earliest start wins. On a tie the earlier kind in the list is kept, because only
            // a strictly earlier start replaces the selection.
            if (valid && (!selected || found.start < selected->start))
                selected = found;
        }
        // With no valid match left, the rest of the text becomes one text component.
        if (!selected) {
            result.append(Component(text, ComponentType::text).description());
            break;
        }
        if (selected->start > 0)
            result.append(Component(text.left(selected->start), ComponentType::text).description());
        result.append(Component(text.mid(selected->start, selected->end - selected->start),
                                kinds[selected->kind].first).description());
        // Searches restart on the remaining text only, so characters before the cut are no longer
        // seen by the escape checks.
        text = text.mid(selected->end);
    }
    return result;
}

class TestParser : public QObject
{
    Q_OBJECT
private slots:
    void parsesComponents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("plain text") << "no maths here" << QStringList{"(text, \"no maths here\")"};
        // The first dollar pairs with the second, so "5 and " becomes the equation and "6" trails
        // as text.
        QTest::newRow("two prices") << "costs $5 and $6"
                                    << QStringList{"(text, \"costs \")", "(inlineEquation, \"5 and \")", "(text, \"6\")"};
        QTest::newRow("escaped prices") << "costs \\$5 and \\$6" << QStringList{"(text, \"costs \\$5 and \\$6\")"};
        QTest::newRow("escaped closing dollar") << "$a\\$" << QStringList{"(text, \"$a\\$\")"};
        QTest::newRow("tex equation") << "$$x$$" << QStringList{"(texEquation, \"x\")"};
        // A body of only spaces is valid because it is not empty. An empty body such as "$$"
        // between spaces is not an equation.
        QTest::newRow("tex equation of a blank") << "$$ $$" << QStringList{"(texEquation, \" \")"};
        QTest::newRow("blank inline body") << "$ $" << QStringList{"(inlineEquation, \" \")"};
        QTest::newRow("empty inline body") << "a $$ b" << QStringList{"(text, \"a $$ b\")"};
        QTest::newRow("block then inline") << "\\[x\\]$y$"
                                           << QStringList{"(blockEquation, \"x\")", "(inlineEquation, \"y\")"};
        QTest::newRow("inline inside named") << "\\begin{equation}a $b$ c\\end{equation}"
                                             << QStringList{"(namedEquation, \"a $b$ c\")"};
        QTest::newRow("named without number") << "\\begin{equation*}x\\end{equation*}"
                                              << QStringList{"(namedNoNumberEquation, \"x\")"};
        QTest::newRow("unterminated named") << "\\begin{equation}x" << QStringList{"(text, \"\\begin{equation}x\")"};
        QTest::newRow("unterminated dollar") << "a $b" << QStringList{"(text, \"a $b\")"};
        // An inline equation cannot cross a line break, whether LF, CR, CR LF or the line
        // separator U+2028.
        QTest::newRow("inline over a line feed") << "$a\nb$" << QStringList{"(text, \"$a\nb$\")"};
        QTest::newRow("inline over a carriage return") << "$a\rb$" << QStringList{"(text, \"$a\rb$\")"};
        QTest::newRow("inline over CR LF") << "$a\r\nb$" << QStringList{"(text, \"$a\r\nb$\")"};
        QTest::newRow("inline over a line separator")
            << QString("$a") + QChar(0x2028) + "b$" << QStringList{QString("(text, \"$a") + QChar(0x2028) + "b$\")"};
        // A display body may start and end with line breaks, but a break inside the body, as in
        // "$$a\nb$$", makes it text.
        QTest::newRow("display body on its own lines") << "$$\nx\n$$" << QStringList{"(texEquation, \"\nx\n\")"};
        QTest::newRow("display body over two lines") << "$$a\nb$$" << QStringList{"(text, \"$$a\nb$$\")"};
        // The spaces around the body stay in the component text: the delimiters are removed, not
        // the whitespace.
        QTest::newRow("spaces around display body") << "\\[  x + 1 \\]" << QStringList{"(blockEquation, \"  x + 1 \")"};
        // A dollar followed by a combining mark does not open an equation.
        QTest::newRow("dollar with a combining mark opens nothing")
            << QString("$") + QChar(0x0301) + "x$" << QStringList{QString("(text, \"$") + QChar(0x0301) + "x$\")"};
        QTest::newRow("backslash before a later pass is not seen")
            << "$a$$b$" << QStringList{"(inlineEquation, \"a\")", "(inlineEquation, \"b\")"};
        QTest::newRow("two displays") << "$$a$$$$b$$" << QStringList{"(texEquation, \"a\")", "(texEquation, \"b\")"};
        // Found by fuzzing: here a dollar and the variation selector after it
        // are two characters, though cut out on their own they read as one.
        const char16_t selected[] = {0x0a00, 0xfe00, 0x24, 0xfe00, 0x24, 0x24fe, 0xfe00, 0x24,
                                     0xfe0a, 0x24,   0x24fe, 0x0a00, 0x20, 0x0,  0x0a24};
        // Builds each expected description from a slice of the code-unit array by offset and
        // length, so the characters are not typed twice.
        const auto described = [](const char *type, const char16_t *units, qsizetype size) {
            return QStringLiteral("(%1, \"%2\")").arg(QLatin1String(type), QString::fromUtf16(units, size));
        };
        QTest::newRow("dollars beside variation selectors")
            << QString::fromUtf16(selected, 15)
            << QStringList{described("text", selected, 2), described("inlineEquation", selected + 3, 1),
                           described("text", selected + 5, 2), described("inlineEquation", selected + 8, 1),
                           described("text", selected + 10, 5)};
    }
    void parsesComponents()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        const QList<Component> components = Parser::parseComponents(text);
        QCOMPARE(describe(components), expected);
        QString joined;
        for (const Component &component : components)
            joined += component.originalText();
        // Joining every component's original text must give back the input exactly, so a parse
        // never drops or changes characters.
        QCOMPARE(joined, text);
    }

    void constructorRemovesEachDelimiterOnItsOwn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");
        // The constructor strips a leading opening delimiter and a trailing closing delimiter
        // separately, each only if present. Text components keep everything. A lone "$" counts as
        // the opening only and leaves an empty text.
        QTest::newRow("both") << "$x$" << int(ComponentType::inlineEquation) << "x";
        QTest::newRow("opening only") << "$x" << int(ComponentType::inlineEquation) << "x";
        QTest::newRow("closing only") << "\\[x\\]" << int(ComponentType::blockEquation) << "x";
        QTest::newRow("text kept") << "$x$" << int(ComponentType::text) << "$x$";
        QTest::newRow("lone dollar") << "$" << int(ComponentType::inlineEquation) << "";
    }
    void constructorRemovesEachDelimiterOnItsOwn()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        QFETCH(QString, expected);
        QCOMPARE(Component(text, ComponentType(type)).text, expected);
    }

    void componentTypesRoundTripTheirRawStrings()
    {
        // This loop assumes the component types run from 0 up to namedNoNumberEquation without
        // gaps. Raw names are case-sensitive, so "InlineEquation" is rejected.
        for (int i = 0; i <= int(ComponentType::namedNoNumberEquation); ++i)
            QCOMPARE(componentTypeFromRawValue(rawValue(ComponentType(i))), ComponentType(i));
        QCOMPARE(componentTypeFromRawValue("InlineEquation"), std::nullopt);
    }

    void groupsBlocks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<QStringList>>("expected");

        // Empty text gives no blocks when only equations are parsed. In mode all it gives one
        // block holding an empty inline equation.
        QTest::newRow("empty, equations") << QString() << int(ParsingMode::onlyEquations) << QList<QStringList>();
        QTest::newRow("empty, all") << QString() << int(ParsingMode::all)
                                    << QList<QStringList>{{"(inlineEquation, \"\")"}};
        // In mode all the whole text becomes one inline equation, and the constructor strips only
        // the leading dollar, since the text does not end with one.
        QTest::newRow("all strips outer dollars") << "$x$ and y" << int(ParsingMode::all)
                                                  << QList<QStringList>{{"(inlineEquation, \"x$ and y\")"}};
        // A display equation gets a block of its own and splits the text around it. The line feeds
        // stay with the neighbouring text blocks.
        QTest::newRow("display splits the run")
            << "a $b$ c\n$$d$$\ne" << int(ParsingMode::onlyEquations)
            << QList<QStringList>{{"(text, \"a \")", "(inlineEquation, \"b\")", "(text, \" c\n\")"},
                                  {"(texEquation, \"d\")"},
                                  {"(text, \"\ne\")"}};
        // A display at the start of the text, or right after another display, is preceded by an
        // empty block.
        QTest::newRow("leading displays get empty blocks")
            << "$$a$$$$b$$" << int(ParsingMode::onlyEquations)
            << QList<QStringList>{{}, {"(texEquation, \"a\")"}, {}, {"(texEquation, \"b\")"}};
    }
    void groupsBlocks()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(QList<QStringList>, expected);
        const QList<ComponentBlock> blocks = Parser::parseBlocks(text, ParsingMode(mode));
        QList<QStringList> actual;
        QSet<QUuid> ids;
        for (const ComponentBlock &block : blocks) {
            actual.append(describe(block.components));
            ids.insert(block.id);
        }
        QCOMPARE(actual, expected);
        // The id set is as large as the block list, so no two blocks share an id.
        QCOMPARE(ids.size(), blocks.size());
    }

    // Texts built from the delimiters' pieces, where the scanner's resumed
    // searches after a straddling match must land where a fresh pass would.
    void agreesWithThePassByPassParse_data()
    {
        QTest::addColumn<QString>("text");
        // "$" appears twice in the pieces so that dollars are drawn more often. The fixed seed
        // gives the same texts on every run.
        const QStringList pieces{"$", "$", "$$", "a", " ", "\\", "\n", "\\[", "\\]", "\\begin{equation}",
                                 "\\end{equation}", "\\begin{equation*}", "\\end{equation*}"};
        QRandomGenerator random(20261214);
        for (int row = 0; row < 3000; ++row) {
            QString text;
            // bounded(1, 24) excludes 24, so each text has 1 to 23 pieces.
            const int length = int(random.bounded(1, 24));
            for (int i = 0; i < length; ++i)
                text += pieces[int(random.bounded(qsizetype(pieces.size())))];
            QTest::addRow("random %d", row) << text;
        }
        // Long runs of equations placed back to back exercise the scanner's resumed searches over
        // many matches.
        QTest::newRow("back to back") << QString("$a$").repeated(40);
        QTest::newRow("back to back displays") << QString("$$a$$").repeated(20) + "$b$";
        QTest::newRow("straddling display") << "$a$$b$$c$ $$d$$";
    }
    void agreesWithThePassByPassParse()
    {
        QFETCH(QString, text);
        QCOMPARE(describe(Parser::parseComponents(text)), referenceParse(text));
    }

    void hostileTextEndsQuickly_data()
    {
        QTest::addColumn<QString>("text");
        // Each hostile row must still round-trip and finish within the time bound. The rows are
        // 50000 open brackets that are never closed, an odd count of dollars leaving one unpaired,
        // 20000 repeated equation pairs, and unpaired surrogates around an equation.
        QTest::newRow("open brackets") << QString("\\[").repeated(50000);
        QTest::newRow("dollars") << QString("$").repeated(100001);
        QTest::newRow("many equations") << QString("$a$ $$b$$ ").repeated(20000);
        QTest::newRow("unpaired surrogates") << QString(QChar(0xD800)) + "$x$" + QChar(0xDC00);
    }
    void hostileTextEndsQuickly()
    {
        QFETCH(QString, text);
        QElapsedTimer timer;
        timer.start();
        const QList<Component> components = Parser::parseComponents(text);
        QString joined;
        for (const Component &component : components)
            joined += component.originalText();
        QCOMPARE(joined, text);
        // The bound is 5000 ms. The elapsed time is printed when it is exceeded.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TestParser)

} // namespace tst_Parser

#include "tst_Parser.moc"
