#include "common/Theme.h"

#include <QSet>
#include <QtTest>

Q_DECLARE_METATYPE(std::optional<Theme>)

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
        if (theme)
            QCOMPARE(rawValue(*theme), raw);
    }

    void allCasesInSettingsOrder()
    {
        QCOMPARE(allCases<Theme>(), QList<Theme>({Theme::system, Theme::light, Theme::dark}));
        QCOMPARE(QSet<Theme>({Theme::dark, Theme::dark, Theme::light}).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestTheme)
#include "tst_Theme.moc"
