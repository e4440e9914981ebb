/*
 * Checks how an SVG's size and placement are read from the attributes of its first svg tag.
 * SVGGeometry::fromMarkup returns the vertical alignment, width and height in ex, and the viewBox.
 * It throws a ParsingError whose kind tells whether the tag or a value could not be read.
 * parseExValue must read numbers strictly, whatever the process locale. SVG records must survive
 * encoding and decoding, and geometry must compare and hash alike across signed zero.
 */
#include "formulo/CacheKey.h"
#include "formulo/SVG.h"

#include <QProcess>
#include <QTest>

#include <clocale>

namespace tst_SVGGeometry {

using namespace Formulo;

// Returns an empty string when the file cannot be opened. An empty string holds no svg tag, so the
// row cannot pass.
QString fixture(const QString &name)
{
    QFile file(QStringLiteral(VARLO_TEST_DATA_DIR "/formulo/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Wraps the attributes in a minimal svg element that holds one empty group.
QString svgTag(const QString &attributes)
{
    return QStringLiteral("<svg %1><g/></svg>").arg(attributes);
}

// Attributes in the form MathJax writes them. They read as alignment -0.566, width 2.79, height
// 2.262 and viewBox (0, -750, 1233, 1000).
const QString mathJaxLike = svgTag(
    R"(style="vertical-align: -0.566ex;" xmlns="http://www.w3.org/2000/svg" width="2.79ex" )"
    R"(height="2.262ex" role="img" focusable="false" viewBox="0 -750 1233 1000" )"
    R"(xmlns:xlink="http://www.w3.org/1999/xlink")");

class TestSVGGeometry : public QObject
{
    Q_OBJECT
private slots:
    void readsGeometry_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<SVGGeometry>("expected");

        QTest::newRow("MathJax's attributes") << mathJaxLike << SVGGeometry{-0.566, 2.79, 2.262, QRectF(0, -750, 1233, 1000)};
        QTest::newRow("bare zero alignment")
            << svgTag(R"(style="vertical-align: 0" width="1ex" height="2ex" viewBox="0 0 1 2")")
            << SVGGeometry{0, 1, 2, QRectF(0, 0, 1, 2)};
        // Trailing e and x characters are removed, so "-1e" reads as -1 and "2e" reads as 2.
        QTest::newRow("ex trimmed from the ends only")
            << svgTag(R"(style="vertical-align: -1e" width="1.5ex" height="2e" viewBox="0 0 1 2")")
            << SVGGeometry{-1, 1.5, 2, QRectF(0, 0, 1, 2)};
        // The equals sign inside the data URI value must not confuse the reading of attributes.
        QTest::newRow("data URI skipped")
            << svgTag(R"(href="data:a=b" style="vertical-align: 1ex" width="1ex" height="2ex" viewBox="0 0 1 2")")
            << SVGGeometry{1, 1, 2, QRectF(0, 0, 1, 2)};
        // The width attribute appears twice, and the later value, 1, is used.
        QTest::newRow("later attribute wins")
            << svgTag(R"(width="9ex" style="vertical-align: 1ex" width="1ex" height="2ex" viewBox="0 0 1 2")")
            << SVGGeometry{1, 1, 2, QRectF(0, 0, 1, 2)};
        QTest::newRow("inline fraction from MathJax")
            << fixture("inline-fraction.svg") << SVGGeometry{-0.781, 1.795, 2.737, QRectF(0, -864.9, 793.6, 1209.9)};
        QTest::newRow("display sum from MathJax")
            << fixture("display-sum.svg") << SVGGeometry{-2.864, 5.81, 6.399, QRectF(0, -1562.5, 2568.2, 2828.3)};
        // Only the first svg tag is read, so the second tag's unreadable width is ignored.
        QTest::newRow("only the first svg element")
            << mathJaxLike + "<svg width=\"nonsense\">" << SVGGeometry{-0.566, 2.79, 2.262, QRectF(0, -750, 1233, 1000)};
    }
    void readsGeometry()
    {
        QFETCH(QString, markup);
        QFETCH(SVGGeometry, expected);
        QCOMPARE(SVGGeometry::fromMarkup(markup), expected);
    }

    void failsOnMissingGeometry_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<int>("kind");
        const int missingGeometry = ParsingError::missingGeometry;
        const int missingElement = ParsingError::missingSVGElement;

        QTest::newRow("no svg") << "<g></g>" << missingElement;
        // A tag split by any line break (LF, CR or U+2028) is not recognised as an svg tag at all.
        QTest::newRow("tag over two lines") << "<svg width=\"1ex\"\nheight=\"1ex\">" << missingElement;
        QTest::newRow("tag over CR") << "<svg width=\"1ex\"\rheight=\"1ex\">" << missingElement;
        QTest::newRow("tag over line separator") << QString("<svg width=\"1ex\"") + QChar(0x2028) + "height=\"1ex\">" << missingElement;
        // The remaining rows find the tag but fail on a value: a second style declaration, px
        // units, "ex" with no number, commas or double blanks in the viewBox, a leading blank, or
        // a decimal comma.
        QTest::newRow("no attributes") << "<svg>" << missingGeometry;
        QTest::newRow("two style declarations")
            << svgTag(R"(style="vertical-align: -0.5ex; max-width: 98%" width="1ex" height="2ex" viewBox="0 0 1 2")") << missingGeometry;
        QTest::newRow("pixels") << svgTag(R"(style="vertical-align: 0" width="12px" height="2ex" viewBox="0 0 1 2")") << missingGeometry;
        QTest::newRow("ex alone") << svgTag(R"(style="vertical-align: 0" width="ex" height="2ex" viewBox="0 0 1 2")") << missingGeometry;
        QTest::newRow("viewBox with commas") << svgTag(R"(style="vertical-align: 0" width="1ex" height="2ex" viewBox="0,0,1,2")") << missingGeometry;
        QTest::newRow("viewBox with two blanks") << svgTag(R"(style="vertical-align: 0" width="1ex" height="2ex" viewBox="0  0 1 2")") << missingGeometry;
        QTest::newRow("leading blank in a number") << svgTag(R"(style="vertical-align: 0" width=" 1ex" height="2ex" viewBox="0 0 1 2")") << missingGeometry;
        QTest::newRow("decimal comma") << svgTag(R"(style="vertical-align: 0" width="1,5ex" height="2ex" viewBox="0 0 1 2")") << missingGeometry;
    }
    void failsOnMissingGeometry()
    {
        QFETCH(QString, markup);
        QFETCH(int, kind);
        try {
            SVGGeometry::fromMarkup(markup);
            // Reached only if fromMarkup returns without throwing.
            QFAIL("no failure");
        } catch (const ParsingError &error) {
            QCOMPARE(int(error.kind), kind);
        }
    }

    void readsNumbersInTheCLocaleWhateverTheProcessLocale()
    {
        const QTemporaryDir locales;
        // Builds a German locale in a temporary directory and points LOCPATH at it. The test is
        // skipped if building or selecting the locale fails.
        const int made = QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", locales.filePath("de_DE.UTF-8")});
        qputenv("LOCPATH", QFile::encodeName(locales.path()));
        if (made != 0 || !setlocale(LC_ALL, "de_DE.UTF-8"))
            QSKIP("no German locale can be made here");
        // The process now uses a comma as its decimal point, yet "1.5ex" must still read as 1.5
        // and "1,5ex" must be rejected.
        QCOMPARE(QString::fromLatin1(localeconv()->decimal_point), ",");
        QCOMPARE(SVGGeometry::parseExValue("1.5ex"), 1.5);
        QCOMPARE(SVGGeometry::parseExValue("1,5ex"), std::nullopt);
        QCOMPARE(SVGGeometry::fromMarkup(mathJaxLike).width, 2.79);
        // Returns the process to the C locale so later tests read numbers as usual.
        setlocale(LC_ALL, "C");
    }

    void parsesNumbersStrictly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("expected");
        QTest::newRow("plain") << "2.5" << std::optional<double>(2.5);
        QTest::newRow("exponent then ex") << "1e2ex" << std::optional<double>(1e2);
        // Hexadecimal is accepted, so "0x10" reads as 16. Empty text and any blank before or after
        // the number are rejected.
        QTest::newRow("hexadecimal") << "0x10" << std::optional<double>(16);
        QTest::newRow("empty") << "" << std::optional<double>();
        QTest::newRow("trailing blank") << "2 " << std::optional<double>();
        QTest::newRow("leading tab") << "\t2" << std::optional<double>();
    }
    void parsesNumbersStrictly()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, expected);
        QCOMPARE(SVGGeometry::parseExValue(text), expected);
    }

    void buildsAndCodesRecords()
    {
        const SVG plain = SVG::fromMarkup(mathJaxLike);
        // The stored data is the markup's UTF-8 bytes.
        QCOMPARE(plain.data, mathJaxLike.toUtf8());
        QCOMPARE(SVG::decoded(*plain.encoded()), plain);
        const SVG withError = SVG::fromMarkup(mathJaxLike, QStringLiteral("Missing close brace"));
        QCOMPARE(SVG::decoded(*withError.encoded()), withError);
        // Error text is part of equality and of the image key string, so two records that differ
        // only in error text never share an image.
        QVERIFY(!(plain == withError));
        QVERIFY((ImageCacheKey{plain, 8}.keyString() != ImageCacheKey{withError, 8}.keyString()));
        // Decoding gives nothing when the geometry is missing or data has the wrong type.
        QVERIFY(!SVG::decoded(R"({"data":"","errorText":"x"})"));
        QVERIFY(!SVG::decoded(R"({"data":5,"geometry":{}})"));
    }

    void unencodableMarkupFailsAfterTheGeometry()
    {
        // A lone surrogate cannot be encoded. With a valid tag, the geometry is read first and an
        // SVGError follows. Without an svg tag, the ParsingError comes first.
        const QString lone = mathJaxLike + QChar(0xD800);
        QVERIFY_THROWS_EXCEPTION(SVGError, SVG::fromMarkup(lone));
        QVERIFY_THROWS_EXCEPTION(ParsingError, SVG::fromMarkup(QString("<g/>") + QChar(0xD800)));
    }

    void equalRecordsHashAlike()
    {
        const SVGGeometry a{0.0, 1, 2, QRectF(0, 0, 1, 2)};
        // 0.0 and -0.0 must compare equal and give the same hash.
        const SVGGeometry b{-0.0, 1, 2, QRectF(-0.0, 0, 1, 2)};
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        // A difference of 1e-7 in viewBox height makes the two unequal, so geometry is compared
        // exactly with no tolerance.
        const SVGGeometry c{0, 1, 2, QRectF(0, 0, 1, 2.0000001)};
        QVERIFY(!(a == c));
    }
};

// These tests draw nothing, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestSVGGeometry)

} // namespace tst_SVGGeometry

#include "tst_SVGGeometry.moc"
