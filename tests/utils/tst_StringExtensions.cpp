/*
 * Table-driven checks of isBlank and capitalized. Each _data slot fills rows of input and expected
 * result, and its paired slot fetches one row and compares the free function's output with it.
 */
#include "utils/StringExtensions.h"

#include <QTest>

namespace tst_StringExtensions {

class TestStringExtensions : public QObject
{
    Q_OBJECT
private slots:
    void isBlank_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("blank");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("spaces") << "   " << true;
        QTest::newRow("spaces and tabs") << " \t \t" << true;
        // A no-break space counts as blank. Line breaks and carriage returns do not, even when
        // surrounded by spaces.
        QTest::newRow("no-break space") << QString(QChar(0x00a0)) << true;
        QTest::newRow("line break") << "\n" << false;
        QTest::newRow("spaces around a line break") << "  \n  " << false;
        QTest::newRow("carriage return") << "\r" << false;
        QTest::newRow("word") << "  a " << false;
    }
    void isBlank()
    {
        QFETCH(QString, text);
        QFETCH(bool, blank);
        QCOMPARE(::isBlank(text), blank);
    }

    void capitalized_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lower case") << "a complex legacy in history" << "A Complex Legacy In History";
        QTest::newRow("capitals") << "A COMPLEX LEGACY" << "A Complex Legacy";
        // Every letter after a word's first is lowered. The apostrophe does not start a new word,
        // so "mcDonald's" becomes "Mcdonald's".
        QTest::newRow("mixed") << "mcDonald's iPHONE" << "Mcdonald's Iphone";
        // Tabs, line breaks and leading or trailing spaces stay where they are. Only letters
        // change case, accented ones included.
        QTest::newRow("separators kept") << " two\twords\nhere " << " Two\tWords\nHere ";
        QTest::newRow("blank") << "   " << "   ";
        QTest::newRow("accents") << "élan ÜBER" << "Élan Über";
        QTest::newRow("empty") << "" << "";
    }
    void capitalized()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(::capitalized(text), expected);
    }
};

// No application object is created; the functions under test are plain string functions.
QTEST_APPLESS_MAIN(TestStringExtensions)

} // namespace tst_StringExtensions

#include "tst_StringExtensions.moc"
