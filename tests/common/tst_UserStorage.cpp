/*
 * Checks how UserStorage reads and writes preferences in a KeyValueStore file kept in a new
 * temporary directory for each test. Tests put raw values of several kinds straight under
 * UserStorage's keys and expect each getter to fall back to its default when the kind or text does
 * not match. Writes must produce the stored forms: text for names and JSON bytes for the usage
 * record. The theme setter must also report exactly one analytics property.
 */
#include "common/JSONDate.h"
#include "common/UserStorage.h"
#include "support/HostedServiceRecords.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

// Declared so stored variants can be carried in table columns and compared with QCOMPARE.
Q_DECLARE_METATYPE(KeyValueStore::Value)

namespace tst_UserStorage {

using Value = KeyValueStore::Value;

// These are the raw keys UserStorage uses. The tests write to them directly, skipping UserStorage,
// so they can plant values of the wrong kind.
const QString themeKey = QStringLiteral("aiChat.settings.appearancePreference.preferredTheme");
const QString usageKey = QStringLiteral("aiChat.chatPositiveUsage");
const QString whatsNewKey = QStringLiteral("whatsNewVersion");

class TestUserStorage : public QObject
{
    Q_OBJECT
private slots:
    // init runs before every test function and every data row, so each one starts with an empty
    // directory and a store file that does not exist yet. The directory is made first because the
    // store's path lies inside it.
    void init()
    {
        m_directory = std::make_unique<QTemporaryDir>();
        m_store = std::make_unique<KeyValueStore>(m_directory->filePath("preferences.json"));
    }

    void aFreshInstallReadsTheDefaults()
    {
        const UserStorage storage(*m_store);
        QCOMPARE(storage.chatPositiveUsage(), ChatPositiveUsage::defaultValue());
        // The default record's date is midnight UTC on the first of January of year 1.
        QCOMPARE(storage.chatPositiveUsage().presentedLastAt,
                 QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));
        // With nothing stored, the theme reads as dark, not system, even though system comes first
        // in allCases.
        QCOMPARE(storage.preferredTheme(), Theme::dark);
        QCOMPARE(storage.whatsNewShown(), QStringLiteral("0"));
        // The launched-before flag has no getter here, so it is read through a bare Storage<bool>
        // whose default is false.
        QCOMPARE(Storage<bool>(UserStorage::launchedBeforeKey, false, *m_store).read(), false);
    }

    void storedObjectsOfTheWrongKindReadAsTheDefault_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<Value>("stored");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("whatsNew");
        QTest::addColumn<bool>("usageIsDefault");

        // theme and whatsNew are what the two getters should give after storing under key.
        // usageIsDefault says whether the usage record should still equal the default. Only an
        // exact lowercase name counts as a theme: "Dark", a number, or byte data under the theme
        // key all read as dark.
        QTest::newRow("theme light") << themeKey << Value(QStringLiteral("light")) << "light" << "0" << true;
        QTest::newRow("theme system") << themeKey << Value(QStringLiteral("system")) << "system" << "0" << true;
        QTest::newRow("theme capitalised") << themeKey << Value(QStringLiteral("Dark")) << "dark" << "0" << true;
        QTest::newRow("theme unknown") << themeKey << Value(QStringLiteral("blue")) << "dark" << "0" << true;
        QTest::newRow("theme as number") << themeKey << Value(1.0) << "dark" << "0" << true;
        QTest::newRow("theme as data") << themeKey << Value(QByteArray("light")) << "dark" << "0" << true;
        // The version is accepted only as text. So 2.1 stored as a double, or stored as a Boolean,
        // reads as the default "0".
        QTest::newRow("version text") << whatsNewKey << Value(QStringLiteral("2.1")) << "dark" << "2.1" << true;
        QTest::newRow("version as number") << whatsNewKey << Value(2.1) << "dark" << "0" << true;
        QTest::newRow("version as Boolean") << whatsNewKey << Value(true) << "dark" << "0" << true;
        QTest::newRow("usage as text")
            << usageKey
            << Value(QStringLiteral(R"({"positiveUsageCount":1,"presentedLastAt":0,"lastVersionRated":"2.1"})"))
            << "dark" << "0" << true;
        // The usage record is read only from byte data holding JSON. The same JSON stored as text
        // is ignored, which makes this the only row whose usage differs from the default.
        QTest::newRow("usage data")
            << usageKey
            << Value(QByteArray(R"({"positiveUsageCount":1,"presentedLastAt":0,"lastVersionRated":"2.1"})"))
            << "dark" << "0" << false;
    }
    void storedObjectsOfTheWrongKindReadAsTheDefault()
    {
        QFETCH(QString, key);
        QFETCH(Value, stored);
        QFETCH(QString, theme);
        QFETCH(QString, whatsNew);
        QFETCH(bool, usageIsDefault);

        // Each row plants a value under one key only, so the other two getters must still give
        // their defaults.
        m_store->set(stored, key);
        const UserStorage storage(*m_store);
        QCOMPARE(rawValue(storage.preferredTheme()), theme);
        QCOMPARE(storage.whatsNewShown(), whatsNew);
        QCOMPARE(storage.chatPositiveUsage() == ChatPositiveUsage::defaultValue(), usageIsDefault);
        // Reading leaves what is stored alone.
        QCOMPARE(m_store->object(key), stored);
    }

    void aBooleanFlagReadsOnlyAStoredBoolean_data()
    {
        QTest::addColumn<Value>("stored");
        QTest::addColumn<bool>("launchedBefore");
        QTest::newRow("true") << Value(true) << true;
        QTest::newRow("false") << Value(false) << false;
        // Only a stored Boolean counts as a Boolean here: the string "true" and the number 1 both
        // read as the default false.
        QTest::newRow("text true") << Value(QStringLiteral("true")) << false;
        QTest::newRow("number 1") << Value(1.0) << false;
    }
    void aBooleanFlagReadsOnlyAStoredBoolean()
    {
        QFETCH(Value, stored);
        QFETCH(bool, launchedBefore);
        m_store->set(stored, UserStorage::launchedBeforeKey);
        QCOMPARE(Storage<bool>(UserStorage::launchedBeforeKey, false, *m_store).read(), launchedBefore);
    }

    void writesUseTheStoredForms()
    {
        UserStorage storage(*m_store);
        storage.setWhatsNewShown(QStringLiteral("2.1"));
        // The date is one and a half seconds after the start of 2001 UTC. The JSON check below
        // expects presentedLastAt to be 1.5, so the stored number is in seconds counted from that
        // instant, with fractions kept.
        const ChatPositiveUsage usage{2, QDateTime(QDate(2001, 1, 1), QTime(0, 0, 1, 500), Qt::UTC),
                                      QStringLiteral("2.1")};
        storage.setChatPositiveUsage(usage);

        QCOMPARE(m_store->object(whatsNewKey), Value(QStringLiteral("2.1")));
        const auto stored = m_store->object(usageKey);
        // The record must be stored as bytes, not text, which matches the only usage row that
        // reads back in the table test.
        QVERIFY(stored && std::holds_alternative<QByteArray>(*stored));
        const QJsonObject json = QJsonDocument::fromJson(std::get<QByteArray>(*stored)).object();
        QCOMPARE(json, QJsonObject({{"positiveUsageCount", 2},
                                    {"presentedLastAt", 1.5},
                                    {"lastVersionRated", "2.1"}}));
        // A new UserStorage over the same store must read back an equal record, half second
        // included.
        QCOMPARE(UserStorage(*m_store).chatPositiveUsage(), usage);
    }

    void anUnencodableRecordLeavesTheKeyAsItWas()
    {
        UserStorage storage(*m_store);
        const ChatPositiveUsage usage{1, JSONDate::distantPast(), QStringLiteral("2.0")};
        storage.setChatPositiveUsage(usage);
        // A record with a null date and an empty version cannot be encoded. The earlier record
        // must survive, so a failed encoding neither clears nor overwrites the key.
        storage.setChatPositiveUsage(ChatPositiveUsage{5, QDateTime(), QString()});
        QCOMPARE(storage.chatPositiveUsage(), usage);
    }

    void assigningTheThemeStoresItsNameAndReportsIt()
    {
        // records is made before the setter runs. Afterwards it must hold exactly one analytics
        // property: name preferred_theme, with the theme's raw name as its value.
        HostedServiceRecords records;
        UserStorage storage(*m_store);
        storage.setPreferredTheme(Theme::system);

        QCOMPARE(m_store->object(themeKey), Value(QStringLiteral("system")));
        QCOMPARE(storage.preferredTheme(), Theme::system);
        const QList<QJsonObject> properties = records.firebaseAnalytics();
        // Exactly one property is expected, so the setter reports once per assignment.
        QCOMPARE(properties.size(), 1);
        QCOMPARE(properties[0].value("name").toString(), QStringLiteral("preferred_theme"));
        QCOMPARE(properties[0].value("value").toString(), QStringLiteral("system"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_directory;
    std::unique_ptr<KeyValueStore> m_store;
};

QTEST_GUILESS_MAIN(TestUserStorage)

} // namespace tst_UserStorage

#include "tst_UserStorage.moc"
