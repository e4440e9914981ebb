/*
 * Tests LocalizationTable, which reads translation files from a folder for the language of a
 * locale and answers lookups by key, falling back to the English text the caller passes in. Each
 * test builds a table from the fixture folder (or a folder that does not exist) and a locale, then
 * compares staticText or formattedText against an expected string. The data-driven slots pair a
 * _data function, which fills named columns row by row, with a slot that fetches those columns,
 * and QTest runs the slot once per row. Cases cover region-to-language fallback, keys or entries
 * the language lacks, unreadable and absent files, and the only two specifiers the formatter
 * knows, "%%" and "%d".
 */
#include "common/LocalizationTable.h"

#include <QTemporaryDir>
#include <QTest>

namespace tst_LocalizationTable {

using namespace Qt::StringLiterals;

// de.json translates a few keys (one with "%%", one with "%d", one not a
// string); fr.json is cut off mid-way.
const QString fixtureDirectory = QStringLiteral(VARLO_TEST_DATA_DIR "/translations");

// The German fixture translates this key, so the German tests get German text while the French and
// English cases show the default below.
const QString previewKey = u"chat.previewText"_s;
// Holds exactly one "%d", so formattedText with one number replaces it. For example, {7} gives "(7
// words)".
const QString previewEnglish = u"Preview. Tap to read full text (%d words)."_s;

class TestLocalizationTable : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a locale, a key, the English fallback and the text the lookup must return.
    void looksUpTheLanguageOfTheLocaleWithEnglishFallback_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("expected");

        const QLocale german(QLocale::German, QLocale::Germany);
        QTest::newRow("translated") << german << u"chat.read"_s << u"read"_s << u"gelesen"_s;
        // Austrian German has no file of its own, so the lookup uses the German file and gives the
        // same "gelesen" as Germany does.
        QTest::newRow("region falls back to its language")
            << QLocale(QLocale::German, QLocale::Austria) << u"chat.read"_s << u"read"_s << u"gelesen"_s;
        QTest::newRow("key the language lacks") << german << u"chat.readMore"_s << u"Read more"_s
                                                << u"Read more"_s;
        // The fixture holds this key with a value that is not a string, so the lookup ignores it
        // and returns the English fallback.
        QTest::newRow("entry that is not a text") << german << u"chat.words"_s << u"words"_s
                                                  << u"words"_s;
        // The fixture stores this text with "%%", and staticText shows it as a single "%". The
        // expected "100%" proves the escape is collapsed even though no number is passed.
        QTest::newRow("doubled per-cent sign shows as one")
            << german << u"ratingPrompt.rateUsToImprove"_s
            << u"Rate us to improve and help others find our app!"_s
            << u"Zu 100% zufrieden? Bewerte uns!"_s;
        // The fixture has no English file, so every key falls back to the English text passed in.
        QTest::newRow("language without a file")
            << QLocale(QLocale::English, QLocale::UnitedStates) << u"chat.read"_s << u"read"_s
            << u"read"_s;
    }

    void looksUpTheLanguageOfTheLocaleWithEnglishFallback()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, key);
        QFETCH(QString, english);
        QFETCH(QString, expected);
        // A new table is built for every row, so each locale reads the folder afresh.
        const LocalizationTable table(fixtureDirectory, locale);
        QCOMPARE(table.staticText(key, english), expected);
    }

    void numberTakesThePlaceOfTheTranslatedPlaceholder()
    {
        const LocalizationTable table(fixtureDirectory, QLocale(QLocale::German, QLocale::Germany));
        // The German translation's placeholder takes the number. Here {0} gives "0 Wörter", and
        // {51} below gives "51 Wörter".
        QCOMPARE(table.formattedText(previewKey, previewEnglish, {0}),
                 u"Vorschau. Tippen, um den ganzen Text zu lesen (0 Wörter)."_s);
        QCOMPARE(table.formattedText(previewKey, previewEnglish, {51}),
                 u"Vorschau. Tippen, um den ganzen Text zu lesen (51 Wörter)."_s);
    }

    void unreadableLanguageFileGivesEnglish()
    {
        // The warning must be registered before the constructor runs, because loading the cut-off
        // fr.json emits it. QTest fails the test if a registered message never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Ignoring translations .*/fr\\.json"_s));
        const LocalizationTable table(fixtureDirectory, QLocale(QLocale::French, QLocale::France));
        QCOMPARE(table.staticText(u"chat.read"_s, u"read"_s), u"read"_s);
        // The fallback English still goes through formatting, so 7 replaces its "%d".
        QCOMPARE(table.formattedText(previewKey, previewEnglish, {7}),
                 u"Preview. Tap to read full text (7 words)."_s);
    }

    void missingTranslationsFolderGivesEnglish()
    {
        // An empty temporary folder is created here, so "absent" inside it surely does not exist.
        // The folder is removed when the test ends.
        QTemporaryDir parent;
        const LocalizationTable table(parent.filePath(u"absent"_s),
                                      QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(table.staticText(u"chat.read"_s, u"read"_s), u"read"_s);
    }

    // Only "%%" and "%d" mean anything; the rest of a text is shown as written.
    void formatsOnlyItsOwnTwoSpecifiers_data()
    {
        // Each row pairs a text with the numbers to insert and the result. The key is never found,
        // so the text itself is what gets formatted.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("expected");
        // "%%" becomes "%", and the following "d" is then plain text. So "100%%d" gives "100%d",
        // with no number inserted.
        QTest::newRow("escaped placeholder") << u"100%%d"_s << QList<int>{5} << u"100%d"_s;
        // The escape is read first, then the placeholder: "%%" becomes "%" and "%d" becomes 5,
        // giving "%5".
        QTest::newRow("escape then placeholder") << u"%%%d"_s << QList<int>{5} << u"%5"_s;
        QTest::newRow("numbers in order") << u"%d of %d"_s << QList<int>{2, 9} << u"2 of 9"_s;
        // The second "%d" has no number left to take, so it stays as written.
        QTest::newRow("placeholder without a number") << u"%d of %d"_s << QList<int>{2}
                                                      << u"2 of %d"_s;
        QTest::newRow("static text keeps a placeholder") << u"%d words"_s << QList<int>{}
                                                         << u"%d words"_s;
        QTest::newRow("other specifiers stay") << u"%s %@ %n %x"_s << QList<int>{1}
                                               << u"%s %@ %n %x"_s;
        // A "%" with nothing after it is kept as is.
        QTest::newRow("lone per-cent sign at the end") << u"50%"_s << QList<int>{1} << u"50%"_s;
        QTest::newRow("no specifiers") << u"Okay, i’m on it..."_s << QList<int>{} << u"Okay, i’m on it..."_s;
    }

    void formatsOnlyItsOwnTwoSpecifiers()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, expected);
        // With the C locale no language file applies, so the lookup always returns the text passed
        // in. That isolates the formatting from translation.
        const LocalizationTable table(fixtureDirectory, QLocale::c());
        QCOMPARE(table.formattedText(u"no.such.key"_s, text, numbers), expected);
        // staticText inserts no numbers, so it is compared only on rows with an empty list. On
        // those rows it must agree with formattedText, including leaving "%d" untouched.
        if (numbers.isEmpty())
            QCOMPARE(table.staticText(u"no.such.key"_s, text), expected);
    }
};

QTEST_MAIN(TestLocalizationTable)

} // namespace tst_LocalizationTable

#include "tst_LocalizationTable.moc"
