/*
 * Loads the history view's QML on its own, outside the app, to check its layout, taps and
 * animations. HistoryScreen wires it up: a PlantedDataStore feeds a HistoryViewModel whose clock
 * is fixed at pinnedNow. A ChatBuilder's factory records every ChatMode it is asked for and
 * returns an empty item, so opened chats can be checked without building them. Tests find items by
 * objectName, tap them or invoke their QML methods and signals directly, and compare opacity,
 * position, visibility and pixels. snapshot saves PNGs into the test output directory once the
 * window stops changing.
 */
#include "app/UiFont.h"
#include "common/ResourceImageProvider.h"
#include "support/HostedServiceRecords.h"
#include "support/ItemTree.h"
#include "support/PlantedDataStore.h"
#include "support/UserInput.h"
#include "views/Chat/ChatBuilder.h"
#include "views/History/HistoryViewModel.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace tst_HistoryView {

using StoredType = ConversationStorageModel::PromptType;

// A fixed clock for every view model here, so the section a row falls in never depends on the day
// the test runs.
const QDateTime pinnedNow(QDate(2026, 3, 15), QTime(15, 0));

// Rows are stamped at 10:00, earlier than pinnedNow's 15:00, so a row 0 days back is still in the
// past.
ConversationStorageModel stored(const QString &id, int daysAgo, StoredType type, const QString &title)
{
    return {id, QDateTime(pinnedNow.date().addDays(-daysAgo), QTime(10, 0)), title, type};
}

// One conversation of each of six kinds, spread over 0, 0, 1, 6, 40 and 120 days back; row 4's
// title holds markup.
QList<ConversationStorageModel> someConversations()
{
    return {stored("1", 0, StoredType::maths, "Solving quadratic equations by completing the square"),
            stored("2", 0, StoredType::essay, "The causes of the First World War"),
            stored("3", 1, StoredType::tutor, "How photosynthesis works"),
            stored("4", 6, StoredType::summary, "<b>Summary</b> of chapter 3"),
            stored("5", 40, StoredType::scan, "Fractions worksheet"),
            stored("6", 120, StoredType::rewrite, "Cover letter, more formal")};
}

// The history screen over a planted store, as the factory builds it, with a
// chat builder that records the chats it is asked for.
class HistoryScreen
{
public:
    // Fonts, the image provider and the colour scheme are installed before the view is created, so
    // its first layout already uses them. If creation fails, the errors are printed and view stays
    // null; tests check screen.view for that.
    HistoryScreen(QList<ConversationStorageModel> conversations, bool dark = true)
        : store(std::move(conversations))
    {
        UiFont::install();
        ResourceImageProvider::installInto(engine);
        QQmlComponent scheme(&engine);
        // A throwaway QML object sets Resources.dark as it completes. Only that side effect is
        // wanted, so the object is deleted straight after creation.
        scheme.setData(QByteArray("import QtQml\nimport Varlo\nQtObject { Component.onCompleted: Resources.dark = ")
                           + (dark ? "true" : "false") + " }",
                       QUrl());
        delete scheme.create();
        window.resize(390, 844);
        window.setColor(Qt::black);
        // Made on the heap and reparented to the view below, so it is destroyed with the view.
        auto *viewModel = new HistoryViewModel(store, [] { return pinnedNow; });
        auto *chatBuilder = new ChatBuilder([this](QQuickItem *parent, const ChatMode &mode) {
            chats.append(mode);
            auto *chat = new QQuickItem(parent);
            // The chat item has a parent item; C++ ownership keeps the QML engine's garbage
            // collector from deleting it out from under that parent.
            QQmlEngine::setObjectOwnership(chat, QQmlEngine::CppOwnership);
            return chat;
        });
        QQmlComponent component(&engine, QUrl("qrc:/qt-project.org/imports/Varlo/views/History/HistoryView.qml"));
        // Passed as initial properties, so both are set before the view's first bindings run.
        view = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{"viewModel", QVariant::fromValue(viewModel)}, {"chatBuilder", QVariant::fromValue(chatBuilder)}}));
        if (!view) {
            qWarning() << component.errors();
            return;
        }
        viewModel->setParent(view);
        chatBuilder->setParent(view);
        // The view takes the same 390 by 844 size the window was given.
        view->setParentItem(window.contentItem());
        view->setSize(QSizeF(390, 844));
        window.show();
    }

    // Deleting the view also deletes the view model and chat builder it parents. Members are
    // destroyed in reverse declaration order, so the store, declared first, outlives everything
    // that reads it.
    ~HistoryScreen() { delete view; }

    // Read back from the view rather than kept, so it is the object the QML actually uses;
    // requires view to be non-null.
    HistoryViewModel *viewModel() const { return view->property("viewModel").value<HistoryViewModel *>(); }
    QQuickItem *item(const QString &name) const { return ItemTree::named(window.contentItem(), name); }

    // Returns false if the window never settles or the image cannot be written. Waiting for
    // stillness keeps running animations out of the picture.
    bool snapshot(const QString &name)
    {
        QDir().mkpath(VARLO_TEST_OUTPUT_DIR);
        if (!UserInput::waitForStill(&window))
            return false;
        return window.grabWindow().save(QDir(VARLO_TEST_OUTPUT_DIR).filePath(name + ".png"));
    }

    PlantedDataStore store;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem *view = nullptr;
    // Every ChatMode the factory received, oldest first.
    QList<ChatMode> chats;
};

class TestHistoryView : public QObject
{
    Q_OBJECT
private slots:
    // The filter menu's entries are compared with English titles.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void emptyStoreInvitesANewOpenChat()
    {
        HistoryScreen screen({});
        QVERIFY(screen.view);
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        QVERIFY(screen.item("historyEmpty")->isVisible());
        // An empty history shows neither the list nor the filter control.
        QVERIFY(!screen.item("historyListView"));
        QVERIFY(!screen.item("filterControl"));

        QVERIFY(UserInput::tap(&screen.window, screen.item("askButton")));
        QVERIFY(screen.view->property("isChatPresented").toBool());
        QCOMPARE(screen.chats.size(), 1);
        const auto *text = std::get_if<ChatMode::Text>(&screen.chats.first().value);
        QVERIFY(text);
        // With no kind chosen, the chat opened from the invitation uses the other prompt.
        QCOMPARE(text->prompt, PromptType(PromptType::other));
    }

    void filterControlNeedsTwoKinds_data()
    {
        QTest::addColumn<QList<ConversationStorageModel>>("conversations");
        QTest::addColumn<bool>("shown");
        // Two conversations of the same kind give no filter control; a second kind makes it
        // appear.
        QTest::newRow("one kind") << QList{stored("1", 0, StoredType::essay, "A"), stored("2", 1, StoredType::essay, "B")} << false;
        QTest::newRow("two kinds") << QList{stored("1", 0, StoredType::essay, "A"), stored("2", 1, StoredType::maths, "B")} << true;
    }
    void filterControlNeedsTwoKinds()
    {
        QFETCH(QList<ConversationStorageModel>, conversations);
        QFETCH(bool, shown);
        HistoryScreen screen(conversations);
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        QCOMPARE(screen.item("filterControl")->isVisible(), shown);
    }

    // The menu offers the stored kinds in kind order; choosing one shows its
    // conversations and a chip that brings everything back.
    void filterMenuAndChip()
    {
        HistoryScreen screen(someConversations());
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        QVERIFY(UserInput::tap(&screen.window, screen.item("filterMenuButton")));
        QObject *menu = screen.view->findChild<QObject *>("filterMenu");
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QStringList offered;
        for (int i = 0; i < menu->property("count").toInt(); ++i) {
            QQuickItem *entry = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, i));
            offered.append(entry->property("text").toString());
        }
        QStringList expected;
        // The expected order is the kinds' own order, not the stored order: essay, rewrite,
        // summary, scan, maths, tutor.
        for (PromptType type : {PromptType::essay, PromptType::rewrite, PromptType::summary, PromptType::scan,
                                PromptType::maths, PromptType::tutor})
            expected.append(type.title());
        QCOMPARE(offered, expected);
        QVERIFY(screen.snapshot("history-filter-menu-dark"));

        QQuickItem *maths = nullptr;
        // Index 4 in that order is maths; emitting its triggered signal directly picks the entry
        // without a pointer event.
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, maths), Q_ARG(int, 4));
        QMetaObject::invokeMethod(maths, "triggered");
        // The filter is reported by type name, "math" for the maths kind, and only conversation 1
        // is maths.
        QCOMPARE(screen.viewModel()->filterPromptName(), QStringLiteral("math"));
        QCOMPARE(screen.viewModel()->rowCount(), 1);
        QQuickItem *chip = screen.item("filterChip");
        QTRY_VERIFY(chip->isVisible());
        QVERIFY(screen.snapshot("history-filtered-dark"));

        // Tapping the chip clears the filter, bringing back all six rows and the menu button.
        QVERIFY(UserInput::tap(&screen.window, chip));
        QCOMPARE(screen.viewModel()->filterPromptName(), QString());
        QCOMPARE(screen.viewModel()->rowCount(), 6);
        QVERIFY(screen.item("filterMenuButton")->isVisible());
    }

    void rowTapLogsAndOpensTheConversationReadOnly()
    {
        // Created before the screen, so the showing logged while the view loads is counted.
        HostedServiceRecords records;
        HistoryScreen screen(someConversations());
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        QCOMPARE(records.eventCount("history_screen_shown"), 1);

        QQuickItem *row = screen.item("historyRow-3");
        QVERIFY(row);
        QVERIFY(UserInput::tap(&screen.window, row));
        QCOMPARE(records.eventCount("history_message_chosen"), 1);
        QCOMPARE(screen.chats.size(), 1);
        const auto *read = std::get_if<ChatMode::Read>(&screen.chats.first().value);
        QVERIFY(read);
        // Read mode carries the row's id, kind and title; conversation 3 is the tutor chat.
        QCOMPARE(read->conversation, (ConversationModel{"3", PromptType::tutor, "How photosynthesis works"}));

        // Closed, the same row opens again.
        QQuickItem *sheet = screen.item("readChatSheet");
        // The sheet hides its own close button, so it is closed here through its dismissScreen
        // method.
        QVERIFY(!sheet->findChild<QQuickItem *>("sheetCloseButton")->isVisible());
        QMetaObject::invokeMethod(sheet, "dismissScreen");
        // The view clears its conversation at once, while the sheet is still fading out.
        QVERIFY(screen.view->property("conversation").isNull());
        QTRY_VERIFY(!sheet->isVisible());
        // A second tap on the same row opens a second chat and logs a second choice.
        QVERIFY(UserInput::tap(&screen.window, screen.item("historyRow-3")));
        QCOMPARE(screen.chats.size(), 2);
        QCOMPARE(records.eventCount("history_message_chosen"), 2);
    }

    // Rows of one day are told apart by a thin line under each, in both schemes.
    void rowsOfADayAreSeparatedByALine_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }
    void rowsOfADayAreSeparatedByALine()
    {
        QFETCH(bool, dark);
        HistoryScreen screen(someConversations(), dark);
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        QQuickItem *first = screen.item("historyRow-1");
        QVERIFY(first);
        // Waits until the first row's top sits on a whole pixel, so the int rounding below points
        // at exact pixel rows.
        QTRY_COMPARE(first->mapToScene(QPointF(0, 0)).y(), std::round(first->mapToScene(QPointF(0, 0)).y()));
        const QImage shot = screen.window.grabWindow();
        const int x = 300;
        // The last pixel row inside the first row, where the separator is expected; x = 300 is a
        // column inside the row's width.
        const int lineY = int(first->mapToScene(QPointF(0, first->height())).y()) - 1;
        // The second row starts right below that line, so the rows touch with no gap.
        QCOMPARE(screen.item("historyRow-2")->mapToScene(QPointF(0, 0)).y(), lineY + 1.0);
        // The line must differ in colour from the row's own pixel four rows higher.
        QVERIFY2(shot.pixel(x, lineY) != shot.pixel(x, lineY - 4),
                 "no line between the first two rows of the day");
    }

    // A row that changes again while it fades in, or is pushed down by a
    // newer one (photo chats saved in a row, each then titled), ends fully drawn.
    void rowChangedDuringItsEntranceEndsVisible_data()
    {
        QTest::addColumn<bool>("retitled");
        QTest::addColumn<bool>("newerRow");
        QTest::newRow("titled twice") << true << false;
        QTest::newRow("newer row") << false << true;
        QTest::newRow("titled, then a newer row") << true << true;
    }
    void rowChangedDuringItsEntranceEndsVisible()
    {
        QFETCH(bool, retitled);
        QFETCH(bool, newerRow);
        HistoryScreen screen(someConversations());
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        // The initial entrance animations are left to finish, so only the new row is fading.
        QVERIFY(UserInput::waitForStill(&screen.window));
        PlantedDataStore &store = screen.store;
        store.conversations.prepend(stored("new", 0, StoredType::scan, "Photo"));
        emit store.dataChanged();
        QQuickItem *row = nullptr;
        // Catches the new row partway through its fade, with opacity between 0.05 and 0.5, before
        // changing it.
        QTRY_VERIFY((row = screen.item("historyRow-new")) && row->opacity() > 0.05 && row->opacity() < 0.5);
        if (retitled) {
            // The first title is long enough to wrap, which changes the row's height; the second
            // sets it back, so two changes arrive during the fade.
            for (const char *title : {"Fractions worksheet with a title long enough to wrap", "Fractions worksheet"}) {
                // After the prepend, the first stored conversation is "new".
                store.conversations.first().title = title;
                emit store.dataChanged();
            }
        }
        if (newerRow) {
            store.conversations.prepend(stored("newer", 0, StoredType::scan, "Another photo"));
            emit store.dataChanged();
        }
        // Whatever happened during the fade, the row must end at full opacity.
        QTRY_COMPARE(screen.item("historyRow-new")->opacity(), 1.0);
        if (newerRow)
            QTRY_COMPARE(screen.item("historyRow-newer")->opacity(), 1.0);
    }

    // Rows whose items were faded out by a deletion are drawn again when scrolled to.
    void rowsScrolledToAfterADeletionAreDrawn()
    {
        QList<ConversationStorageModel> many;
        // 60 rows at 20 per day, so i / 20 spreads them over today and the two days before.
        for (int i = 0; i < 60; ++i)
            many.append(stored(QString::number(i), i / 20, StoredType::essay, QStringLiteral("Conversation %1").arg(i)));
        HistoryScreen screen(many);
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        // Rows 0 to 4 ask for deletion through their own signal, as a swipe would.
        for (int i = 0; i < 5; ++i)
            QMetaObject::invokeMethod(screen.item(QStringLiteral("historyRow-%1").arg(i)), "deleteRequested");
        QTRY_COMPARE(screen.viewModel()->rowCount(), 55);
        QVERIFY(UserInput::waitForStill(&screen.window));
        auto *list = screen.item("historyListView");
        // After five deletions, index 40 holds the conversation with id 45, so ids 45 to 54 should
        // be on screen from the top.
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 40), Q_ARG(int, 0));
        QVERIFY(UserInput::waitForStill(&screen.window));
        for (int i = 45; i < 55; ++i) {
            QQuickItem *shown = screen.item(QStringLiteral("historyRow-%1").arg(i));
            QVERIFY(shown);
            // Each row reached by the scroll must be fully opaque, not left at a deletion fade.
            QCOMPARE(shown->opacity(), 1.0);
        }
    }

    void deletingTheLastRowShowsTheInvitation()
    {
        HistoryScreen screen({stored("1", 0, StoredType::essay, "Only one")});
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        QMetaObject::invokeMethod(screen.item("historyRow-1"), "deleteRequested");
        // The list fades out as the invitation fades in; then only the invitation is left.
        QTRY_COMPARE(screen.item("historyEmpty")->opacity(), 1.0);
        QVERIFY(screen.item("historyEmpty")->isVisible());
        QTRY_VERIFY(!screen.item("historyListView"));
    }

    // Thousands of conversations: only the rows on screen are made.
    void longHistoriesMakeOnlyTheVisibleRows()
    {
        QList<ConversationStorageModel> many;
        // 5000 rows at 20 per day spread over 250 days.
        for (int i = 0; i < 5000; ++i)
            many.append(stored(QString::number(i), i / 20, StoredType::essay, QStringLiteral("Conversation %1").arg(i)));
        HistoryScreen screen(many);
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        auto *list = screen.item("historyListView");
        QCOMPARE(list->property("count").toInt(), 5000);
        auto *content = list->property("contentItem").value<QQuickItem *>();
        // The list counts all 5000, but its content holds fewer than 60 items, so delegates are
        // made only around the visible part of the 844-pixel window.
        QVERIFY(content->childItems().size() < 60);
    }

    void snapshots_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("dark");
        // Four images: an empty or full history, each in the dark and light schemes.
        QTest::newRow("empty-dark") << false << true;
        QTest::newRow("empty-light") << false << false;
        QTest::newRow("full-dark") << true << true;
        QTest::newRow("full-light") << true << false;
    }
    void snapshots()
    {
        QFETCH(bool, full);
        QFETCH(bool, dark);
        HistoryScreen screen(full ? someConversations() : QList<ConversationStorageModel>(), dark);
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        QVERIFY(screen.snapshot(QStringLiteral("history-%1-%2").arg(full ? "full" : "empty", dark ? "dark" : "light")));
    }
};

QTEST_MAIN(TestHistoryView)

} // namespace tst_HistoryView

#include "tst_HistoryView.moc"
