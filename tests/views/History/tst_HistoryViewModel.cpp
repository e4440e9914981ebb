/*
 * Checks HistoryViewModel without any window: grouping into dated sections, the roles each row
 * carries, the list of stored kinds, filtering, deletion, store failures and how changes are
 * signalled. Most tests run over PlantedDataStore, whose conversations, failures and fetch counter
 * are set and read directly and whose dataChanged is emitted by hand. One test writes through the
 * real CoreDataContainer under several time zones. Every model gets a clock lambda, so section
 * titles are judged against a fixed now. HostedServiceRecords captures what the model reports,
 * read here as error entries and "conversations_count" values.
 */
#include "services/DataStore/CoreDataContainer.h"
#include "support/AwaitWrite.h"
#include "support/HostedServiceRecords.h"
#include "support/PlantedDataStore.h"
#include "views/History/HistoryViewModel.h"

#include <QSignalSpy>
#include <QTest>

#include <ctime>
#include <memory>

namespace tst_HistoryViewModel {

using StoredType = ConversationStorageModel::PromptType;

// 15 March 2026, mid-afternoon, local time.
const QDateTime now(QDate(2026, 3, 15), QTime(15, 0));

// The title defaults to empty and the kind to essay, for tests that care only about dates.
ConversationStorageModel stored(const char *id, const QDateTime &date,
                                StoredType type = StoredType::essay, const char *title = "")
{
    return {QString::fromLatin1(id), date, QString::fromUtf8(title), type};
}

// 09:30 by default, before now's 15:00, so a day count of 0 is earlier today.
QDateTime daysAgo(int days, QTime time = QTime(9, 30))
{
    return QDateTime(now.date().addDays(-days), time);
}

QStringList titles(const QList<HistoryGroup> &groups)
{
    QStringList result;
    for (const HistoryGroup &group : groups)
        result.append(group.title);
    return result;
}

QList<int> sizes(const QList<HistoryGroup> &groups)
{
    QList<int> result;
    for (const HistoryGroup &group : groups)
        result.append(int(group.conversations.size()));
    return result;
}

// One value per count the model reported, in order; {"3", "3"} means it reported twice.
QStringList conversationCounts(const HostedServiceRecords &records)
{
    QStringList counts;
    for (const QJsonObject &record : records.crashReporter()) {
        if (record.value(QStringLiteral("key")).toString() == QLatin1String("conversations_count"))
            counts.append(record.value(QStringLiteral("value")).toString());
    }
    return counts;
}

class TestHistoryViewModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<HistoryViewModel> make(PlantedDataStore &store, QDateTime at = now)
    {
        // The clock is captured by value, so the model sees the same instant on every read.
        return std::make_unique<HistoryViewModel>(store, [at] { return at; });
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void emptyStoreGivesNothingAndCountsZero()
    {
        HostedServiceRecords records;
        PlantedDataStore store;
        auto viewModel = make(store);
        QVERIFY(viewModel->history().isEmpty());
        QVERIFY(viewModel->prompts().isEmpty());
        QCOMPARE(viewModel->filterPrompt(), std::nullopt);
        QVERIFY(viewModel->isEmpty());
        // A single "0" is reported when the empty store is first read.
        QCOMPARE(conversationCounts(records), QStringList({"0"}));
    }

    void groupsByDay_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QList<QDateTime>>("dates");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("sizes");

        // 00:05 today and 23:55 yesterday are ten minutes apart yet fall in different sections:
        // days are calendar days, not 24-hour spans.
        QTest::newRow("two today, one yesterday")
            << now << QList<QDateTime>{daysAgo(0, QTime(14, 0)), daysAgo(0, QTime(0, 5)), daysAgo(1, QTime(23, 55))}
            << QStringList{"Today", "Yesterday"} << QList<int>{2, 1};
        // Traced: 2 and 14 days back both fall in the current month, so "This month" holds 2.
        // Earlier months of this year show their name alone, and any other year adds the year, as
        // for December and March of the year before.
        QTest::newRow("every kind of section")
            << now
            << QList<QDateTime>{daysAgo(0), daysAgo(1), daysAgo(2), daysAgo(14),
                                QDateTime(QDate(2026, 2, 28), QTime(8, 0)),
                                QDateTime(QDate(2026, 1, 3), QTime(8, 0)),
                                QDateTime(QDate(2025, 12, 31), QTime(8, 0)),
                                QDateTime(QDate(2025, 3, 20), QTime(8, 0))}
            << QStringList{"Today", "Yesterday", "This month", "February", "January",
                           "December 2025", "March 2025"}
            << QList<int>{1, 1, 2, 1, 1, 1, 1};
        // On the first of a month, yesterday is still "Yesterday" and the rest
        // of the month before goes under its name.
        QTest::newRow("first day of a month")
            << QDateTime(QDate(2026, 3, 1), QTime(10, 0))
            << QList<QDateTime>{QDateTime(QDate(2026, 2, 28), QTime(20, 0)),
                                QDateTime(QDate(2026, 2, 20), QTime(20, 0))}
            << QStringList{"Yesterday", "February"} << QList<int>{1, 1};
        // Yesterday lies in the previous year and is still "Yesterday"; the rest of that December
        // carries its year.
        QTest::newRow("new year's day")
            << QDateTime(QDate(2026, 1, 1), QTime(10, 0))
            << QList<QDateTime>{QDateTime(QDate(2025, 12, 31), QTime(20, 0)),
                                QDateTime(QDate(2025, 12, 2), QTime(20, 0))}
            << QStringList{"Yesterday", "December 2025"} << QList<int>{1, 1};
        // Sections follow the order given; equal titles apart stay apart.
        QTest::newRow("out of order")
            << now << QList<QDateTime>{daysAgo(0), daysAgo(1), daysAgo(0)}
            << QStringList{"Today", "Yesterday", "Today"} << QList<int>{1, 1, 1};
    }
    void groupsByDay()
    {
        QFETCH(QDateTime, at);
        QFETCH(QList<QDateTime>, dates);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, sizes);
        PlantedDataStore store;
        int n = 0;
        // Ids are "1", "2" and so on in the order given; the temporary byte array lives until
        // stored has copied it.
        for (const QDateTime &date : dates)
            store.conversations.append(stored(QByteArray::number(++n).constData(), date));
        auto viewModel = make(store, at);
        QCOMPARE(tst_HistoryViewModel::titles(viewModel->history()), titles);
        QCOMPARE(tst_HistoryViewModel::sizes(viewModel->history()), sizes);
        QCOMPARE(viewModel->rowCount(), int(dates.size()));
        // SectionRole on a row gives the title of the section that row sits in.
        QCOMPARE(viewModel->index(0).data(HistoryViewModel::SectionRole).toString(), titles.first());
    }

    // Dates go through the real store (kept as instants) and come back to the
    // local calendar of whatever zone the device is in.
    void sectionsFollowTheLocalCalendarOfTheZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QList<QDateTime>>("dates"); // newest first, local wall times
        QTest::addColumn<QStringList>("sections");

        const auto at = [](int year, int month, int day, int hour, int minute, int second = 0, int ms = 0) {
            return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
        };
        // The third date, two days back at its last millisecond, must not be pulled into
        // "Yesterday".
        QTest::newRow("fourteen hours ahead, just after midnight on the first")
            << QByteArray("Pacific/Kiritimati") << at(2026, 3, 1, 0, 30)
            << QList<QDateTime>{at(2026, 3, 1, 0, 0), at(2026, 2, 28, 23, 59, 59, 999), at(2026, 2, 27, 23, 59, 59, 999),
                                at(2026, 1, 31, 23, 59)}
            << QStringList{"Today", "Yesterday", "February", "January"};
        QTest::newRow("half an hour off, new year's morning")
            << QByteArray("America/St_Johns") << at(2026, 1, 1, 0, 0, 1)
            << QList<QDateTime>{at(2026, 1, 1, 0, 0), at(2025, 12, 31, 23, 59, 59, 999), at(2025, 12, 30, 12, 0)}
            << QStringList{"Today", "Yesterday", "December 2025"};
        QTest::newRow("quarter hour off, the last moment of a day")
            << QByteArray("Asia/Kathmandu") << at(2026, 3, 15, 23, 59, 59, 999)
            << QList<QDateTime>{at(2026, 3, 15, 0, 0), at(2026, 3, 14, 23, 59, 59, 999), at(2026, 3, 2, 8, 0),
                                at(2026, 2, 28, 23, 59, 59, 999)}
            << QStringList{"Today", "Yesterday", "This month", "February"};
        // The clocks went forward on the day before now, so that day is an hour short; 1:59:59.999
        // and 3:00 are both still "Yesterday".
        QTest::newRow("the day after the clocks went forward")
            << QByteArray("Europe/Berlin") << at(2026, 3, 30, 0, 10)
            << QList<QDateTime>{at(2026, 3, 30, 0, 0), at(2026, 3, 29, 3, 0), at(2026, 3, 29, 1, 59, 59, 999),
                                at(2026, 3, 28, 23, 59, 59, 999)}
            << QStringList{"Today", "Yesterday", "Yesterday", "This month"};
        // With the row fourteen hours east, some row's local date differs from UTC's at any hour of the run.
        QTest::newRow("twelve hours west")
            << QByteArray("Etc/GMT+12") << at(2026, 5, 10, 12, 0)
            << QList<QDateTime>{at(2026, 5, 10, 1, 0), at(2026, 5, 9, 23, 0)} << QStringList{"Today", "Yesterday"};
        QTest::newRow("west of UTC, late evening")
            << QByteArray("America/Los_Angeles") << at(2026, 7, 10, 23, 30)
            << QList<QDateTime>{at(2026, 7, 10, 17, 30), at(2026, 7, 9, 23, 59), at(2026, 6, 30, 23, 59, 59, 999)}
            << QStringList{"Today", "Yesterday", "June"};
    }

    void sectionsFollowTheLocalCalendarOfTheZone()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, at);
        QFETCH(QList<QDateTime>, dates);
        QFETCH(QStringList, sections);
        // TZ and tzset change the zone for the whole process. The scope guard restores the earlier
        // value, or unsets it, even when a check below returns early.
        const QByteArray previousZone = qgetenv("TZ");
        qputenv("TZ", zone);
        tzset();
        const auto restoreZone = qScopeGuard([&] {
            if (previousZone.isNull())
                qunsetenv("TZ");
            else
                qputenv("TZ", previousZone);
            tzset();
        });
        // The wall times are read in the zone just set.
        const QDateTime now = QDateTime(at.date(), at.time());
        // A real store, so the dates round-trip through its storage before the model reads them.
        CoreDataContainer store(true);
        int n = 0;
        for (const QDateTime &date : std::as_const(dates)) {
            const ConversationStorageModel conversation =
                stored(QByteArray::number(++n).constData(), QDateTime(date.date(), date.time()));
            // awaitWrite returns nullopt when the save succeeds; each save finishes before the
            // next starts.
            QCOMPARE(awaitWrite([&](QObject *c, auto done) { store.saveConversation(conversation, c, done); }),
                     std::nullopt);
        }

        HistoryViewModel viewModel(store, [now] { return now; });
        QStringList shown;
        // One entry per row, so rows of the same section repeat its title, as with the two
        // "Yesterday" rows in the clocks-forward case.
        for (int row = 0; row < viewModel.rowCount(); ++row)
            shown << viewModel.index(row).data(HistoryViewModel::SectionRole).toString();
        QCOMPARE(shown, sections);
    }

    void rowsCarryTheConversationAndItsKind()
    {
        // Markup in a title is kept as given.
        PlantedDataStore store({stored("a", daysAgo(0), StoredType::maths, "<b>Fractions</b>"),
                                stored("b", daysAgo(0), StoredType::scan, "Photo")});
        auto viewModel = make(store);
        const QList<ConversationModel> expected{{"a", PromptType::maths, "<b>Fractions</b>"},
                                                {"b", PromptType::scan, "Photo"}};
        QCOMPARE(viewModel->history().first().conversations, expected);
        const QModelIndex first = viewModel->index(0);
        QCOMPARE(first.data(HistoryViewModel::IdRole).toString(), QStringLiteral("a"));
        QCOMPARE(first.data(HistoryViewModel::TitleRole).toString(), QStringLiteral("<b>Fractions</b>"));
        // TypeRole gives the kind's name, "math" for maths; the icon and tint names are compared
        // with what PromptType itself defines.
        QCOMPARE(first.data(HistoryViewModel::TypeRole).toString(), QStringLiteral("math"));
        QCOMPARE(first.data(HistoryViewModel::IconRole).toString(), PromptType(PromptType::maths).icon().name);
        QCOMPARE(first.data(HistoryViewModel::TintRole).toString(), PromptType(PromptType::maths).tint().name);
    }

    void promptsListTheStoredKindsInKindOrder()
    {
        // maths is stored first and twice, yet prompts lists each kind once, with essay before
        // maths.
        PlantedDataStore store({stored("1", daysAgo(0), StoredType::maths),
                                stored("2", daysAgo(1), StoredType::essay),
                                stored("3", daysAgo(2), StoredType::maths)});
        auto viewModel = make(store);
        QCOMPARE(viewModel->prompts(), QList<PromptType>({PromptType::essay, PromptType::maths}));
        const QVariantList choices = viewModel->promptChoices();
        QCOMPARE(choices.size(), 2);
        // Each choice is a map with "type" and "title" keys.
        QCOMPARE(choices.first().toMap().value("type").toString(), QStringLiteral("essay"));
        QCOMPARE(choices.first().toMap().value("title").toString(), PromptType(PromptType::essay).title());
    }

    // The filter narrows the rows only: the kinds and the count still cover the store.
    void filterNarrowsTheRowsOnly()
    {
        HostedServiceRecords records;
        PlantedDataStore store({stored("1", daysAgo(0), StoredType::maths),
                                stored("2", daysAgo(1), StoredType::essay),
                                stored("3", daysAgo(2), StoredType::maths)});
        auto viewModel = make(store);
        viewModel->setFilterPromptName(QStringLiteral("math"));
        QCOMPARE(viewModel->filterPrompt(), std::optional<PromptType>(PromptType::maths));
        // The two maths rows are 0 and 2 days back, hence "Today" and "This month".
        QCOMPARE(tst_HistoryViewModel::titles(viewModel->history()), QStringList({"Today", "This month"}));
        QCOMPARE(viewModel->rowCount(), 2);
        QCOMPARE(viewModel->prompts(), QList<PromptType>({PromptType::essay, PromptType::maths}));
        // Count reports cover the whole store: 3 at construction and 3 again after the filter's
        // read, never 2.
        QCOMPARE(conversationCounts(records), QStringList({"3", "3"}));

        viewModel->setFilterPromptName(QString());
        QCOMPARE(viewModel->rowCount(), 3);
    }

    void settingTheSameFilterReadsAgain()
    {
        PlantedDataStore store({stored("1", daysAgo(0), StoredType::maths),
                                stored("2", daysAgo(1), StoredType::essay)});
        auto viewModel = make(store);
        viewModel->setFilterPrompt(PromptType::maths);
        // The reads so far, so the re-read by the next setter call can be counted.
        const int reads = store.fetchCount;
        QSignalSpy filterChanges(viewModel.get(), &HistoryViewModel::filterPromptChanged);
        store.conversations.prepend(stored("0", daysAgo(0), StoredType::maths));
        // Setting the same kind again reads the store once more without signalling a change; the
        // newly prepended maths row then shows, giving 2.
        viewModel->setFilterPrompt(PromptType::maths);
        QCOMPARE(store.fetchCount, reads + 1);
        QCOMPARE(filterChanges.size(), 0);
        QCOMPARE(viewModel->rowCount(), 2);
    }

    void deletingTheLastOfTheFilteredKindClearsTheFilter()
    {
        PlantedDataStore store({stored("1", daysAgo(0), StoredType::maths),
                                stored("2", daysAgo(1), StoredType::essay)});
        auto viewModel = make(store);
        viewModel->setFilterPrompt(PromptType::maths);
        QCOMPARE(viewModel->rowCount(), 1);
        viewModel->deleteConversation(QStringLiteral("1"));
        // The filter clears once the delete completes, hence the wait; the remaining essay row
        // then shows.
        QTRY_COMPARE(viewModel->filterPrompt(), std::nullopt);
        QCOMPARE(viewModel->rowCount(), 1);
        QCOMPARE(viewModel->history().first().conversations.first().id, QStringLiteral("2"));
        QCOMPARE(viewModel->prompts(), QList<PromptType>({PromptType::essay}));
    }

    void deletingTheLastConversationEmptiesTheList()
    {
        PlantedDataStore store({stored("1", daysAgo(0))});
        auto viewModel = make(store);
        QSignalSpy changes(viewModel.get(), &HistoryViewModel::historyChanged);
        // The overload taking a ConversationModel deletes by that model's id.
        viewModel->deleteConversation(ConversationModel{"1", PromptType::essay, ""});
        QTRY_VERIFY(viewModel->isEmpty());
        QVERIFY(viewModel->prompts().isEmpty());
        // Emptying the list sends exactly one historyChanged.
        QCOMPARE(changes.size(), 1);
    }

    // A failed read is recorded and leaves the list and the count alone.
    void failedReadKeepsWhatWasShown()
    {
        HostedServiceRecords records;
        PlantedDataStore store({stored("1", daysAgo(0))});
        auto viewModel = make(store);
        const QList<HistoryGroup> before = viewModel->history();
        store.readFailure = AppError{QStringLiteral("StoreError"), 4, {}};
        // With a read failure set, clearing the rows and signalling must not reach the model.
        store.conversations.clear();
        emit store.dataChanged();
        QCOMPARE(viewModel->history(), before);
        // No new count is reported; only the one from construction remains.
        QCOMPARE(conversationCounts(records), QStringList({"1"}));
        const auto errors = records.crashReporter();
        QVERIFY(std::any_of(errors.cbegin(), errors.cend(), [](const QJsonObject &record) {
            return record.value("type").toString() == "error"
                && record.value("domain").toString() == "StoreError"
                && record.value("userInfo").toObject().value("File").toString() == "HistoryViewModel.cpp";
        }));
    }

    void failedDeleteIsRecordedAndTheRowStays()
    {
        HostedServiceRecords records;
        PlantedDataStore store({stored("1", daysAgo(0))});
        auto viewModel = make(store);
        store.deleteFailure = AppError{QStringLiteral("StoreError"), 7, {}};
        const int reads = store.fetchCount;
        viewModel->deleteConversation(QStringLiteral("1"));
        // The delete finishes asynchronously, so the test waits for the error record.
        QTRY_VERIFY(!records.crashReporter().isEmpty()
                    && records.crashReporter().last().value("type").toString() == "error");
        QCOMPARE(records.crashReporter().last().value("code").toInt(), 7);
        // A failed delete triggers no re-read, and the row stays.
        QCOMPARE(store.fetchCount, reads);
        QCOMPARE(viewModel->rowCount(), 1);
    }

    // The list animates each row that comes or goes, so a change reaches it
    // row by row, never as a new list; a retitled row changes in place.
    void rowsComeAndGoOneByOne()
    {
        PlantedDataStore store({stored("1", daysAgo(0), StoredType::maths),
                                stored("2", daysAgo(1), StoredType::essay),
                                stored("3", daysAgo(2), StoredType::maths)});
        auto viewModel = make(store);
        QSignalSpy resets(viewModel.get(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(viewModel.get(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(viewModel.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(viewModel.get(), &QAbstractItemModel::dataChanged);
        const auto ids = [&] {
            QStringList shown;
            for (int row = 0; row < viewModel->rowCount(); ++row)
                shown << viewModel->index(row).data(HistoryViewModel::IdRole).toString();
            return shown;
        };

        // Filtering to maths drops "2" with a single rowsRemoved rather than a reset.
        viewModel->setFilterPrompt(PromptType::maths);
        QCOMPARE(ids(), QStringList({"1", "3"}));
        QCOMPARE(removed.size(), 1);
        // Clearing the filter puts "2" back with a single rowsInserted.
        viewModel->setFilterPrompt(std::nullopt);
        QCOMPARE(ids(), QStringList({"1", "2", "3"}));
        QCOMPARE(inserted.size(), 1);

        // Deleting "2" is the second removal, once the store's delete completes.
        viewModel->deleteConversation(QStringLiteral("2"));
        QTRY_COMPARE(ids(), QStringList({"1", "3"}));
        QCOMPARE(removed.size(), 2);

        // Prepending "0" and retitling "1" in one store change give one insert and one
        // dataChanged.
        store.conversations.prepend(stored("0", daysAgo(0), StoredType::tutor));
        // After the prepend, index 1 is conversation "1".
        store.conversations[1].title = QStringLiteral("Fractions");
        emit store.dataChanged();
        QCOMPARE(ids(), QStringList({"0", "1", "3"}));
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(changed.size(), 1);
        // The retitle shows in place at row 1.
        QCOMPARE(viewModel->index(1).data(HistoryViewModel::TitleRole).toString(), QStringLiteral("Fractions"));
        QCOMPARE(resets.size(), 0);
    }

    void storeChangesAreReadAgain()
    {
        PlantedDataStore store;
        auto viewModel = make(store);
        store.conversations.append(stored("1", daysAgo(0), StoredType::tutor, "Cells"));
        emit store.dataChanged();
        // One dataChanged is enough for a refetch; the new row shows at once with its kind.
        QCOMPARE(viewModel->rowCount(), 1);
        QCOMPARE(viewModel->history().first().conversations.first().type, PromptType(PromptType::tutor));

        // Nothing reaches a model that is gone.
        viewModel.reset();
        const int reads = store.fetchCount;
        emit store.dataChanged();
        // The fetch count is unchanged, so the destroyed model no longer listens to the store.
        QCOMPARE(store.fetchCount, reads);
    }
};

// No window is needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestHistoryViewModel)

} // namespace tst_HistoryViewModel

#include "tst_HistoryViewModel.moc"
