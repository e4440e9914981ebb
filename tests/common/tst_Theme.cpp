/*
 * Checks the Theme helpers against fixed tables. fromRawValue is fed raw strings and is expected
 * to accept only the three exact lowercase names, and rawValue is expected to turn each accepted
 * theme back into the same string. allCases must list the themes in a fixed order. Each theme's
 * title, icon name, icon existence and optional color scheme are each compared with one row of a
 * table.
 */
#include "common/Theme.h"

#include <QSet>
#include <QTest>

// Declaring these optional types lets them be used as QTest columns and be read back with QFETCH.
Q_DECLARE_METATYPE(std::optional<Theme>)
Q_DECLARE_METATYPE(std::optional<ColorScheme>)

namespace tst_Theme {

class TestTheme : public QObject
{
    Q_OBJECT
private slots:
    void fromRawValueAcceptsOnlyTheExactNames_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<std::optional<Theme>>("theme");
        QTest::newRow("system") << "system" << std::optional(Theme::system);
        QTest::newRow("light") << "light" << std::optional(Theme::light);
        QTest::newRow("dark") << "dark" << std::optional(Theme::dark);
        QTest::newRow("capitalised") << "Dark" << std::optional<Theme>();
        QTest::newRow("capitals") << "DARK" << std::optional<Theme>();
        QTest::newRow("other word") << "blue" << std::optional<Theme>();
        QTest::newRow("padded") << " dark" << std::optional<Theme>();
        QTest::newRow("empty") << "" << std::optional<Theme>();
    }
    void fromRawValueAcceptsOnlyTheExactNames()
    {
        QFETCH(QString, raw);
        QFETCH(std::optional<Theme>, theme);
        QCOMPARE(fromRawValue<Theme>(raw), theme);
        // The round trip runs only for rows that parse, so rejected spellings such as "Dark" or "
        // dark" never reach rawValue.
        if (theme)
            QCOMPARE(rawValue(*theme), raw);
    }

    void allCasesInSettingsOrder()
    {
        QCOMPARE(allCases<Theme>(), QList<Theme>({Theme::system, Theme::light, Theme::dark}));
        // The QSet gets three insertions but only two distinct themes, so duplicates must collapse
        // and compare equal.
        QCOMPARE(QSet<Theme>({Theme::dark, Theme::dark, Theme::light}).size(), 2);
    }

    // What the settings list shows for each theme, and what the window uses.
    void choiceShowsItsNameIconAndScheme_data()
    {
        QTest::addColumn<Theme>("theme");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("iconPath");
        QTest::addColumn<std::optional<ColorScheme>>("scheme");
        // The system row expects an empty optional: colorScheme must give no scheme for it, while
        // light and dark map to their own schemes.
        QTest::newRow("system") << Theme::system << "System" << "Themes/system" << std::optional<ColorScheme>();
        QTest::newRow("light") << Theme::light << "Light" << "Themes/light" << std::optional(ColorScheme::light);
        QTest::newRow("dark") << Theme::dark << "Dark" << "Themes/dark" << std::optional(ColorScheme::dark);
    }
    void choiceShowsItsNameIconAndScheme()
    {
        QFETCH(Theme, theme);
        QFETCH(QString, title);
        QFETCH(QString, iconPath);
        QFETCH(std::optional<ColorScheme>, scheme);
        // The leading :: is needed because the fetched local named title hides the free function
        // title inside this method.
        QCOMPARE(::title(theme), title);
        QCOMPARE(icon(theme).name, iconPath);
        // A correct name is not enough: the icon must also report that it exists.
        QVERIFY(icon(theme).exists());
        QCOMPARE(colorScheme(theme), scheme);
    }
};

QTEST_MAIN(TestTheme)

} // namespace tst_Theme

#include "tst_Theme.moc"
