/*
 * Runs the whole app through AppHarness to check the history tab as a user reaches it.
 * Conversations are written straight into the app's own DataStore, and the tab is opened by
 * tapping the tab bar. Results are read back from the store, from the HistoryViewModel held by the
 * "historyHost" screen, from logged events and from the drawn QML items. plant and storedIds are
 * the paths into and out of the store, and collectHeadings reads the section headers off the item
 * tree in screen order. Each test builds its own AppHarness, and cleanup resets the default locale
 * after every test.
 */
#include "app/Dependencies.h"
#include "services/DataStore/DataStore.h"
#include "support/AppHarness.h"
#include "support/HistorySteps.h"
#include "support/ItemTree.h"
#include "support/StoredConversations.h"
#include "support/UserInput.h"
#include "views/History/HistoryViewModel.h"
#include "views/Root/RootNavigation.h"

#include <QQuickItem>
#include <QStandardPaths>
#include <QTest>

namespace tst_HistoryInApp {

using StoredType = ConversationStorageModel::PromptType;

// A conversation to seed, dated relative to the real current day so the section it lands in holds
// whenever the test is run.
struct Planted
{
    QString id;
    // Days before today; plant stamps the result at 09:00, so 0 means this morning and 1 yesterday
    // morning.
    int daysAgo;
    StoredType type;
};

// Writes each entry in list order and returns false at the first one the store rejects; entries
// already written stay stored. Titles are "Conversation " followed by the id, e.g. "Conversation
// a".
bool plant(DataStore &store, const QList<Planted> &conversations)
{
    for (const Planted &planted : conversations) {
        const ConversationStorageModel conversation{
            planted.id, QDateTime(QDate::currentDate().addDays(-planted.daysAgo), QTime(9, 0)),
            QStringLiteral("Conversation ") + planted.id, planted.type};
        if (!storeConversation(store, conversation))
            return false;
    }
    return true;
}

// Ids come in the order the store returns them; tests compare the whole list, so order matters.
QStringList storedIds(DataStore &store)
{
    QStringList ids;
    const auto fetched = store.fetchConversations();
    for (const ConversationStorageModel &conversation : fetched.value())
        ids.append(conversation.id);
    return ids;
}

// Walks the subtree depth first and records each visible section header under its y position. QMap
// keeps its keys sorted, so values() later yields the headings top to bottom. Two headers at the
// same y keep only the last one found.
void collectHeadings(QQuickItem *item, QMap<qreal, QString> &headings)
{
    for (QQuickItem *child : item->childItems()) {
        // QML-declared types report a class name with a generated suffix, hence a prefix match
        // rather than equality.
        if (QString::fromLatin1(child->metaObject()->className()).startsWith(QStringLiteral("SectionHeader"))
            && child->isVisible())
            headings.insert(child->y(), child->property("text").toString());
        // Recursion enters every child, hidden or not, so headers nested below hidden items are
        // still reached, though only visible ones are kept.
        collectHeadings(child, headings);
    }
}

// The history tab as the student meets it: inside the root view, reached by
// the tab bar, worked with the mouse.
class TestHistoryInApp : public QObject
{
    Q_OBJECT

    static bool launchToHistory(AppHarness &app, const QList<Planted> &conversations)
    {
        // The app must be launched before its DataStore can be seeded, and the tab is tapped last.
        // The final check confirms the navigation really switched, not just that a tap landed.
        if (!app.launchToTabs())
            return false;
        if (!plant(app.delegate().dependencies().dataStore(), conversations))
            return false;
        return UserInput::tap(app.window(), app.item(QStringLiteral("tab-history")))
            && app.navigation()->selectedTab() == Tab::history;
    }

private slots:
    void initTestCase()
    {
        // Points QStandardPaths at test locations, so the app's files stay apart from the user's
        // own data.
        QStandardPaths::setTestModeEnabled(true);
    }
    // Runs after every test: the locale test sets German, French or Russian as default, and the
    // other tests compare against English titles.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void swipeToDeleteRemovesTheConversation_data()
    {
        QTest::addColumn<QList<Planted>>("conversations");
        QTest::addColumn<QString>("filterTitle");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QStringList>("remaining");
        const QList<Planted> twoKinds{{"a", 0, StoredType::maths}, {"b", 1, StoredType::essay}};
        // An empty filterTitle means no filter is chosen before the swipe.
        QTest::newRow("one of several") << twoKinds << QString() << "b" << QStringList{"a"};
        // The title comes from PromptType itself, so it matches the menu entry's text whatever the
        // wording.
        QTest::newRow("last of the filtered kind")
            << twoKinds << PromptType(PromptType::maths).title() << "a" << QStringList{"b"};
        QTest::newRow("last of all") << QList<Planted>{{"a", 0, StoredType::tutor}} << QString() << "a"
                                     << QStringList{};
    }
    void swipeToDeleteRemovesTheConversation()
    {
        QFETCH(QList<Planted>, conversations);
        QFETCH(QString, filterTitle);
        QFETCH(QString, deleted);
        QFETCH(QStringList, remaining);
        AppHarness app;
        QVERIFY(launchToHistory(app, conversations));
        DataStore &store = app.delegate().dependencies().dataStore();
        auto *history = app.screen(QStringLiteral("historyHost"))->property("viewModel").value<HistoryViewModel *>();
        // Rows appear only after the store is read, so the test waits for the row it will delete
        // before touching anything.
        QTRY_VERIFY(app.item(QStringLiteral("historyRow-") + deleted));

        if (!filterTitle.isEmpty()) {
            QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("filterMenuButton"))));
            QObject *menu = app.rootView()->findChild<QObject *>(QStringLiteral("filterMenu"));
            QTRY_VERIFY(menu->property("opened").toBool());
            QQuickItem *choice = nullptr;
            // Stops at the first entry whose text equals filterTitle; choice stays null if none
            // does, and the wait below then fails.
            for (int i = 0; i < menu->property("count").toInt() && !choice; ++i) {
                QQuickItem *entry = nullptr;
                QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, i));
                if (entry->property("text").toString() == filterTitle)
                    choice = entry;
            }
            // The menu animates open; an entry with no height yet would not take the tap.
            QTRY_VERIFY(choice && choice->isVisible() && choice->height() > 0);
            QVERIFY(UserInput::waitForDrawn(app.window()));
            QVERIFY(UserInput::tap(app.window(), choice));
            QTRY_VERIFY(!history->filterPromptName().isEmpty());
            // twoKinds holds one maths conversation, so the maths filter leaves exactly one row.
            QCOMPARE(history->rowCount(), 1);
        }

        QVERIFY(swipeToDelete(app, deleted));
        QTRY_COMPARE(storedIds(store), remaining);
        // In every data row the filter ends cleared: either none was set, or the deleted row was
        // the last of its kind.
        QTRY_COMPARE(history->filterPromptName(), QString());
        QTRY_COMPARE(history->rowCount(), remaining.size());
        // With nothing left, the list gives way to the "historyEmpty" invitation.
        if (remaining.isEmpty()) {
            QTRY_VERIFY(app.item(QStringLiteral("historyEmpty"))->isVisible());
        } else {
            for (const QString &id : remaining)
                QTRY_VERIFY(app.item(QStringLiteral("historyRow-") + id));
        }
    }

    // The list's showing is logged each time it comes on screen: on every
    // visit of the tab, and when a first chat is stored while the tab shows;
    // never while it is made or kept out of sight.
    void screenShownIsLoggedEachTimeTheListComesOnScreen_data()
    {
        QTest::addColumn<bool>("storedBeforeLaunch");
        QTest::newRow("a returning student's chats") << true;
        QTest::newRow("a first chat stored on Home") << false;
    }
    void screenShownIsLoggedEachTimeTheListComesOnScreen()
    {
        QFETCH(bool, storedBeforeLaunch);
        AppHarness app;
        DataStore &store = app.delegate().dependencies().dataStore();
        const auto shown = [&app] { return app.records().eventCount(QStringLiteral("history_screen_shown")); };
        const auto tapTab = [&app](const char *tab) {
            return UserInput::tap(app.window(), app.item(QStringLiteral("tab-") + QLatin1String(tab)));
        };

        // Planted before launch, the chat is there at start; planted after, it arrives while
        // another tab shows.
        if (storedBeforeLaunch)
            QVERIFY(plant(store, {{"a", 0, StoredType::maths}}));
        QVERIFY(app.launchToTabs());
        if (!storedBeforeLaunch)
            QVERIFY(plant(store, {{"a", 0, StoredType::maths}}));
        // The row already exists though the history tab was never opened, yet nothing may be
        // logged for it.
        QTRY_VERIFY(app.item(QStringLiteral("historyRow-a")));
        QCOMPARE(shown(), 0);

        QVERIFY(tapTab("history"));
        QTRY_COMPARE(shown(), 1);
        // Leaving for another tab must not log; waiting on selectedTab makes sure the switch
        // finished before counting.
        QVERIFY(tapTab("type"));
        QTRY_COMPARE(app.navigation()->selectedTab(), Tab::type);
        QCOMPARE(shown(), 1);
        QVERIFY(tapTab("history"));
        QTRY_COMPARE(shown(), 2);

        // Emptied, the tab shows the invitation; the next chat stored brings the list.
        QVERIFY(swipeToDelete(app, QStringLiteral("a")));
        // Waiting for full opacity means the invitation's fade-in is done before the next chat is
        // stored.
        QTRY_COMPARE(app.item(QStringLiteral("historyEmpty"))->opacity(), 1.0);
        QCOMPARE(storedIds(store), QStringList());
        QVERIFY(plant(store, {{"b", 0, StoredType::essay}}));
        // The list coming back while the tab shows counts as a third showing; the row's arrival
        // afterwards must not add a fourth.
        QTRY_COMPARE(shown(), 3);
        QTRY_VERIFY(app.item(QStringLiteral("historyRow-b")));
        QCOMPARE(shown(), 3);
    }

    // The headings of today and yesterday are the locale's own words, beside
    // its month names.
    void relativeHeadingsFollowTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("headings");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringList{"Today", "Yesterday"};
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QStringList{"heute", "gestern"};
        // French uses the typographic apostrophe, so a plain ASCII one would not match.
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France)
                                << QStringList{QStringLiteral("aujourd’hui"), "hier"};
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia)
                                 << QStringList{QStringLiteral("Сегодня"), QStringLiteral("Вчера")};
    }
    void relativeHeadingsFollowTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, headings);
        // Set before AppHarness is built, so the app formats with it from the start.
        QLocale::setDefault(locale);
        AppHarness app;
        // c is 400 days old, more than a year back, so it falls under a month-and-year heading
        // rather than a relative one.
        QVERIFY(launchToHistory(app, {{"a", 0, StoredType::maths}, {"b", 1, StoredType::essay}, {"c", 400, StoredType::essay}}));
        auto *history = app.screen(QStringLiteral("historyHost"))->property("viewModel").value<HistoryViewModel *>();
        QTRY_COMPARE(history->rowCount(), 3);

        QQuickItem *list = ItemTree::shownNamed(app.rootView(), QStringLiteral("historyListView"));
        QVERIFY(list);
        const auto drawn = [list] { // the headings on screen, top to bottom
            QMap<qreal, QString> headings;
            // The headers live under the list's contentItem, which holds the delegates.
            collectHeadings(list->property("contentItem").value<QQuickItem *>(), headings);
            return headings.values();
        };
        const QDate old = QDate::currentDate().addDays(-400);
        // Expected: the two relative words, then the old month in the locale's own "MMMM yyyy"
        // form, i.e. the full month name and a four-digit year.
        QTRY_COMPARE(drawn(), headings + QStringList{locale.toString(old, QStringLiteral("MMMM yyyy"))});
        // The snapshot name carries the locale's name, e.g. "de_DE", so each data row saves its
        // own image.
        QVERIFY(app.snapshot(QStringLiteral("history-in-app-") + locale.name()));
    }
};

QTEST_MAIN(TestHistoryInApp)

} // namespace tst_HistoryInApp

#include "tst_HistoryInApp.moc"
