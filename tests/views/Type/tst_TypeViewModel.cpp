/*
 * Checks the task picker's view model without a window: each category tile either opens a chat or
 * starts a scan, plays a selection haptic before it routes, and logs one new_conversation_started
 * event after routing. A new HostedServiceRecords is made before each test and dropped after it,
 * so each test reads only the haptics and analytics it caused itself. The events helper narrows
 * the analytics records to that one event name. Signal handlers take counts while the model is
 * still routing, which is how the order of haptic, signal and event is checked.
 */
#include "support/HostedServiceRecords.h"
#include "views/Type/TypeViewModel.h"

#include <QTest>

#include <memory>

namespace tst_TypeViewModel {

class TestTypeViewModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<HostedServiceRecords> m_records;

    // Analytics records whose name is new_conversation_started, in recorded order; other events
    // are left out so the counts below see only the picker's log.
    QList<QJsonObject> events() const
    {
        QList<QJsonObject> found;
        for (const QJsonObject &event : m_records->firebaseAnalytics())
            if (event.value("name") == QStringLiteral("new_conversation_started"))
                found << event;
        return found;
    }

private slots:
    // Recreated before every test function and every data row, so no count carries over from one
    // row to the next.
    void init() { m_records = std::make_unique<HostedServiceRecords>(); }
    void cleanup() { m_records.reset(); }

    // Each row gives the category's enum value, whether it should route through promptSelected
    // (true) or scanTapped (false), and the type parameter expected in the event; the text tile
    // logs text_scan rather than its own name.
    void routesEachTileAndLogsItsKind_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("opensChat");
        QTest::addColumn<QString>("eventValue");
        QTest::newRow("maths") << int(CategoryModel::maths) << false << "maths";
        QTest::newRow("text") << int(CategoryModel::text) << false << "text_scan";
        QTest::newRow("rewrite") << int(CategoryModel::rewrite) << true << "rewrite";
        QTest::newRow("essay") << int(CategoryModel::essay) << true << "essay";
        QTest::newRow("summary") << int(CategoryModel::summary) << true << "summary";
        QTest::newRow("other") << int(CategoryModel::other) << true << "other";
        QTest::newRow("quizzes") << int(CategoryModel::quizzes) << false << "quizzes";
    }
    void routesEachTileAndLogsItsKind()
    {
        QFETCH(int, category);
        QFETCH(bool, opensChat);
        QFETCH(QString, eventValue);
        TypeViewModel model;
        QList<int> chats;
        QList<int> scans;
        // What had happened when the root view was asked: the haptic, not yet the event.
        qsizetype hapticsAtRouting = -1;
        qsizetype eventsAtRouting = -1;
        // Called from inside either signal handler, so the counts are taken while selectCategory
        // is still running, before it returns.
        auto routed = [&] {
            hapticsAtRouting = m_records->read("haptics.jsonl").size();
            eventsAtRouting = events().size();
        };
        connect(&model, &TypeViewModel::promptSelected, this, [&](int c) { chats << c; routed(); });
        connect(&model, &TypeViewModel::scanTapped, this, [&](int c) { scans << c; routed(); });

        // For the maths row, scans must end as {maths} with chats empty, one haptic and no event
        // seen at routing, then exactly one event whose type is maths.
        model.selectCategory(category);

        QCOMPARE(chats, opensChat ? QList<int>{category} : QList<int>{});
        QCOMPARE(scans, opensChat ? QList<int>{} : QList<int>{category});
        QCOMPARE(hapticsAtRouting, 1);
        // The event is logged only after the signal has been handled, so none exists yet at
        // routing time.
        QCOMPARE(eventsAtRouting, 0);
        QCOMPARE(m_records->read("haptics.jsonl").at(0).value("type").toString(), QStringLiteral("selection"));
        const QList<QJsonObject> logged = events();
        QCOMPARE(logged.size(), 1);
        QCOMPARE(logged.at(0).value("parameters").toObject(), (QJsonObject{{"type", eventValue}}));
    }

    void tutorButtonSwitchesTabsAndLogsTutor()
    {
        TypeViewModel model;
        int tutorTaps = 0;
        connect(&model, &TypeViewModel::tutorTapped, this, [&] {
            ++tutorTaps;
            // Checked inside the handler: the tutor event must not be logged yet when tutorTapped
            // fires.
            QCOMPARE(events().size(), 0);
        });
        model.selectTutor();
        QCOMPARE(tutorTaps, 1);
        QCOMPARE(events().at(0).value("parameters").toObject(), (QJsonObject{{"type", "tutor"}}));
        QCOMPARE(m_records->read("haptics.jsonl").size(), 1);
    }

    void aValueNamingNoTileDoesNothing()
    {
        TypeViewModel model;
        int routed = 0;
        connect(&model, &TypeViewModel::promptSelected, this, [&] { ++routed; });
        connect(&model, &TypeViewModel::scanTapped, this, [&] { ++routed; });
        // The unknown value must produce exactly this warning; QTest fails the test if an ignored
        // message never appears.
        QTest::ignoreMessage(QtWarningMsg, "No task category 42");
        model.selectCategory(42);
        QCOMPARE(routed, 0);
        QVERIFY(events().isEmpty());
    }

    void tilesCarryTheirCatalogueNames()
    {
        TypeViewModel model;
        // category returns the tile's catalogue fields as a map; the text tile's title and icon
        // name the scan it starts.
        const QVariantMap text = model.category(CategoryModel::text);
        QCOMPARE(text.value("rawValue").toString(), QStringLiteral("text"));
        QCOMPARE(text.value("title").toString(), QStringLiteral("Scan some text"));
        QCOMPARE(text.value("icon").toString(), QStringLiteral("Category/Scan"));
        QCOMPARE(text.value("gradientStart").toString(), QStringLiteral("Gradients/Mono/Start"));
    }
};

QTEST_MAIN(TestTypeViewModel)

} // namespace tst_TypeViewModel

#include "tst_TypeViewModel.moc"
