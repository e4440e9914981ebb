/*
 * Tests the app delegate. Each launch starts from a fresh preference store, optionally seeded with
 * a theme, then checks what the hosted-service fakes recorded: two platform setup steps in order,
 * plus user properties for font size and theme. The file also checks how sizes become whole
 * numbers and that the dependency container and views builder are single shared instances.
 */
#include "app/AppDelegate.h"
#include "app/Dependencies.h"
#include "app/ViewsBuilder.h"
#include "support/HostedServiceRecords.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace tst_AppDelegate {

std::optional<QString> userProperty(const HostedServiceRecords &records, const QString &name)
{
    // Every record is scanned and the last match is kept, so the latest reported value wins. No
    // match leaves nullopt, which never equals an expected string.
    std::optional<QString> value;
    for (const QJsonObject &record : records.firebaseAnalytics()) {
        if (record.value("name").toString() == name)
            value = record.value("value").toString();
    }
    return value;
}

class TestAppDelegate : public QObject
{
    Q_OBJECT

    QTemporaryDir m_directory;

private slots:
    void launchSetsUpTheCloudPlatformAndReportsTheSettings_data()
    {
        QTest::addColumn<std::optional<QString>>("storedTheme");
        QTest::addColumn<QString>("reported");
        QTest::newRow("fresh install") << std::optional<QString>() << "dark";
        QTest::newRow("light") << std::optional<QString>("light") << "light";
        QTest::newRow("system") << std::optional<QString>("system") << "system";
        // Besides "light" and "system" stored as written, the rows expect an absent, differently
        // cased or unknown value to be reported as "dark".
        QTest::newRow("wrong case") << std::optional<QString>("Dark") << "dark";
        QTest::newRow("other word") << std::optional<QString>("blue") << "dark";
    }
    void launchSetsUpTheCloudPlatformAndReportsTheSettings()
    {
        QFETCH(std::optional<QString>, storedTheme);
        QFETCH(QString, reported);
        HostedServiceRecords records;
        // All rows share one temporary directory, so removing the file first keeps one row's
        // stored theme from leaking into the next.
        QFile::remove(m_directory.filePath("preferences.json"));
        KeyValueStore store(m_directory.filePath("preferences.json"));
        if (storedTheme)
            store.set(*storedTheme, QStringLiteral("aiChat.settings.appearancePreference.preferredTheme"));

        AppDelegate delegate(store, m_directory.filePath("VarloAI.sqlite"));
        QVERIFY(delegate.applicationDidFinishLaunching());

        const auto steps = records.read(QStringLiteral("firebase-app.jsonl"));
        // The logger level must be recorded before the configure step, and nothing else may be
        // recorded in that file.
        QCOMPARE(steps.size(), 2);
        QCOMPARE(steps[0].value("type").toString(), QStringLiteral("loggerLevel"));
        QCOMPARE(steps[0].value("level").toInt(), 3);
        QCOMPARE(steps[1].value("type").toString(), QStringLiteral("configure"));
        QVERIFY(!steps[1].value("projectId").toString().isEmpty());
        QCOMPARE(userProperty(records, "body_font_size"), std::optional<QString>("17"));
        QCOMPARE(userProperty(records, "preferred_theme"), std::optional<QString>(reported));
    }

    void sizesAreReportedAsWholeNumbers_data()
    {
        QTest::addColumn<qreal>("size");
        QTest::addColumn<QString>("reported");
        QTest::newRow("17") << 17.0 << "17";
        // 17.5 and 23.99 give "17" and "23", so the fraction is cut off rather than rounded.
        QTest::newRow("17.5") << 17.5 << "17";
        QTest::newRow("23.99") << 23.99 << "23";
    }
    void sizesAreReportedAsWholeNumbers()
    {
        QFETCH(qreal, size);
        QFETCH(QString, reported);
        QCOMPARE(AppDelegate::wholeNumber(size), reported);
    }

    void containerAndBuilderAreMadeOnceAndShared()
    {
        KeyValueStore store(m_directory.filePath("shared.json"));
        AppDelegate delegate(store, m_directory.filePath("shared.sqlite"));
        ViewsBuilder &builder = delegate.viewsBuilder();
        // Comparing addresses rather than values shows that the builder holds the delegate's own
        // container and that repeated accessor calls return the same objects.
        QCOMPARE(&builder.dependencies(), &delegate.dependencies());
        QCOMPARE(&delegate.viewsBuilder(), &builder);
        QCOMPARE(&delegate.dependencies(), &builder.dependencies());
    }
};

QTEST_MAIN(TestAppDelegate)

} // namespace tst_AppDelegate

#include "tst_AppDelegate.moc"
