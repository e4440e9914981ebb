/*
 * Integration tests of the root view, run through AppHarness, which launches the app's QML window
 * with its own store, service records and fake cloud replies. They check the splash, the
 * onboarding and what's-new sheets, and which tab screens get built and when. They also check the
 * chat sheets and the ways each may close, where clicks land between overlapping layers, and pixel
 * snapshots of tabs, large titles and the history filter menu at each screen ratio. Screens are
 * looked up by object name through the harness and identified by the QML document they came from,
 * with screenName. The ratio screens are installed in initMain before the application object
 * exists, and snapshotsOfTabsAtRatio2 passes the ratio-sensitive tests to RatioTwoRun and fails
 * with the message it returns.
 */
#include "app/Dependencies.h"
#include "app/ViewsBuilder.h"
#include "common/ResourceImageProvider.h"
#include "common/chat/PromptType.h"
#include "services/DataStore/DataStore.h"
#include "support/AwaitWrite.h"
#include "views/Chat/MessagesViewModel.h"
#include "views/History/HistoryViewModel.h"
#include "support/AppHarness.h"
#include "support/ItemTree.h"
#include "support/RatioScreens.h"
#include "support/RatioTwoRun.h"
#include "support/StoredConversations.h"
#include "support/UserInput.h"
#include "views/Chat/ChatViewModel.h"
#include "views/Chat/ConversationSession.h"
#include "views/Common/ScreenHost.h"
#include "views/Root/RootNavigation.h"
#include "views/Root/RootViewModel.h"
#include "views/Type/TypeViewModel.h"

#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScreen>
#include <QImage>
#include <QStandardPaths>
#include <QTest>

namespace tst_RootView {

// The QML document a screen was made from: "ChatFrameView" for ChatFrameView.qml.
QString screenName(QQuickItem *screen)
{
    // A null screen gives an empty name, so an empty host never matches a document name.
    if (!screen)
        return {};
    const QString type = QString::fromLatin1(screen->metaObject()->className());
    // QML types made from a document have class names of the document's name followed by
    // _QMLTYPE_; everything before the marker is kept, and without a marker indexOf gives -1 and
    // left(-1) keeps the whole class name.
    return type.left(type.indexOf(QStringLiteral("_QMLTYPE_")));
}

// Lays a tap counter over the item, as a control of its screen would be.
QQuickItem *addTapCounter(QQuickItem *item)
{
    // Made in the item's own engine and context, so that the counter can join the item's scene.
    QQmlComponent component(qmlEngine(item));
    component.setData("import QtQuick\nMouseArea { anchors.fill: parent; property int taps: 0; onClicked: taps++ }",
                      QUrl());
    auto *counter = qobject_cast<QQuickItem *>(component.create(qmlContext(item)));
    // The QObject parent deletes the counter with the item; the visual parent puts it last among
    // the item's children, on top, where anchors.fill spreads it over the item and it takes the
    // clicks that reach that area.
    counter->setParent(item);
    counter->setParentItem(item);
    return counter;
}

// The analytics records (events and user properties) of this name.
QList<QJsonObject> recordsNamed(const AppHarness &app, const QString &name)
{
    QList<QJsonObject> found;
    // Events and user properties share one list, so matching on the name alone collects records of
    // both kinds.
    for (const QJsonObject &record : app.records().firebaseAnalytics()) {
        if (record.value(QStringLiteral("name")).toString() == name)
            found.append(record);
    }
    return found;
}

// Two conversations of today and one of last month, for the history tab.
bool storeSomeConversations(AppHarness &app)
{
    DataStore &store = app.delegate().dependencies().dataStore();
    const QDateTime now = QDateTime::currentDateTime();
    using Type = ConversationStorageModel::PromptType;
    // && stops at the first failed write, so the result is false as soon as one conversation is
    // not stored; the scan conversation is dated 35 days back, the other two now.
    return storeConversation(store, {QStringLiteral("s1"), now.addDays(-35), QStringLiteral("Fractions worksheet"), Type::scan})
        && storeConversation(store, {QStringLiteral("s2"), now, QStringLiteral("The causes of the First World War"), Type::essay})
        && storeConversation(store, {QStringLiteral("s3"), now, QStringLiteral("Solving quadratic equations by completing the square"), Type::maths});
}

// Enough conversations of two kinds that the history list scrolls.
bool storeManyConversations(AppHarness &app)
{
    DataStore &store = app.delegate().dependencies().dataStore();
    const QDateTime now = QDateTime::currentDateTime();
    using Type = ConversationStorageModel::PromptType;
    // 24 conversations a day apart, counting back from today: odd indices are maths and even ones
    // essay, so i = 3 is a maths conversation dated three days ago.
    for (int i = 0; i < 24; ++i) {
        if (!storeConversation(store, {QStringLiteral("c%1").arg(i), now.addDays(-i),
                                       QStringLiteral("Conversation %1").arg(i), i % 2 ? Type::maths : Type::essay}))
            return false;
    }
    return true;
}

// What an X window shows when it is first exposed, before the scene graph
// has drawn into it: read back from the display, as the student sees it.
class FirstExposureGrab : public QObject
{
public:
    // Stays null until a watched window is first exposed.
    QImage image;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWindow *>(watched);
        // image.isNull() keeps only the first capture; every later expose is ignored.
        if (window && event->type() == QEvent::Expose && image.isNull())
            image = window->screen()->grabWindow(window->winId()).toImage();
        // The event passes on unchanged: watching it does not alter the window's handling.
        return QObject::eventFilter(watched, event);
    }
};

class TestRootView : public QObject
{
    Q_OBJECT

public:
    // Before the application object: its screens are chosen when it is made.
    static void initMain() { ratioScreens = RatioScreens::install(); }

private:
    // Set by initMain and checked in initTestCase; false when the install failed.
    static inline bool ratioScreens = false;

private slots:
    void initTestCase()
    {
        // Fails the whole case if the ratio screens were not in place before the application
        // started.
        QVERIFY(ratioScreens);
        // Test mode sends the standard paths to test locations, keeping the app's files apart from
        // the user's own.
        QStandardPaths::setTestModeEnabled(true);
    }

    // The first frame shows the splash alone: the tab bar, the tabs and the
    // sheets are made only once it is on screen and the splash ends.
    void onlyTheSplashIsMadeBeforeTheFirstFrame()
    {
        AppHarness app; // first launch: the onboarding follows, no chat is set up
        QQmlEngine engine;
        ResourceImageProvider::installInto(engine);
        QQmlComponent host(&engine);
        // A bare 390 by 844 item, the window size the snapshots expect, with no window behind it.
        host.setData("import QtQuick\nItem { width: 390; height: 844 }", QUrl());
        std::unique_ptr<QQuickItem> parent(qobject_cast<QQuickItem *>(host.create()));
        QVERIFY(parent);
        // In no window: no frame comes to end the splash.
        ViewsBuilder &builder = app.delegate().viewsBuilder();
        // C++ ownership stops the QML engine from taking and garbage-collecting the builder, which
        // belongs to the app delegate.
        QQmlEngine::setObjectOwnership(&builder, QQmlEngine::CppOwnership);
        QQuickItem *root = builder.makeRootView(parent.get());
        QVERIFY(root);
        // findChild searches recursively, so this is true for any descendant of the root with that
        // object name.
        const auto made = [root](const char *name) {
            return root->findChild<QQuickItem *>(QLatin1String(name)) != nullptr;
        };
        QVERIFY(made("splash"));
        for (const char *name : {"tabContent", "tabBar", "chatSheet", "whatsNewSheet", "permissionCard"})
            QVERIFY2(!made(name), name);

        // With no frame to end it, the splash is ended through the root's view model, after which
        // every layer exists.
        root->property("viewModel").value<RootViewModel *>()->endSplash();
        for (const char *name : {"tabContent", "tabBar", "chatSheet", "whatsNewSheet", "permissionCard"})
            QVERIFY2(made(name), name);
    }

    // Until its first frame is drawn the window is filled with the splash's
    // background in the stored scheme, the splash's own, not with black.
    void windowShowsTheSplashColourBeforeItsFirstFrame_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("light") << "light" << QColor(0xff, 0xff, 0xff);
        // Each row's colour is that theme's splash background; it is checked against grabbed
        // pixels and against the splash item's color property.
        QTest::newRow("dark") << "dark" << QColor(0x0b, 0x0b, 0x10);
    }
    void windowShowsTheSplashColourBeforeItsFirstFrame()
    {
        QFETCH(QString, theme);
        QFETCH(QColor, colour);
        AppHarness app;
        app.plantReturningStudent();
        // The theme preference is stored before launch, so the window starts in that scheme.
        app.store().set(theme, QStringLiteral("aiChat.settings.appearancePreference.preferredTheme"));
        FirstExposureGrab grab;
        auto *engine = qobject_cast<QQmlApplicationEngine *>(app.engine());
        QVERIFY(engine);
        // The filter goes on each top-level object the engine creates, the window included, before
        // the window is first exposed.
        QObject::connect(engine, &QQmlApplicationEngine::objectCreated, engine, [&grab](QObject *created) {
            created->installEventFilter(&grab);
        });
        // launch must return with the first exposure already grabbed.
        QVERIFY(app.launch());
        QVERIFY(!grab.image.isNull());
        // A point near the top-left corner and one a quarter of the way down the middle; rgb()
        // drops alpha, so only the colour is compared.
        for (const QPoint point : {QPoint(4, 4), QPoint(grab.image.width() / 2, grab.image.height() / 4)})
            QCOMPARE(grab.image.pixelColor(point).rgb(), colour.rgb());
        QCOMPARE(app.item(QStringLiteral("splash"))->property("color").value<QColor>(), colour);
    }

    // Once the splash has begun to fade, Home showing through it takes a tap.
    void homeTakesATapWhileTheSplashFades()
    {
        AppHarness app;
        app.plantReturningStudent();
        QVERIFY(app.launch());
        QQuickItem *splash = app.item(QStringLiteral("splash"));
        QQuickItem *tile = nullptr;
        // Polls for up to five seconds until the splash is below 0.8 opacity and the essay tile is
        // laid out and visible; the tile is looked up again each time, since Home may not exist
        // yet.
        QVERIFY(QTest::qWaitFor([&] {
            tile = app.item(QStringLiteral("tile_%1").arg(TypeViewModel::Essay));
            return splash->opacity() < 0.8 && tile && tile->isVisible();
        }, 5000));
        // The splash is still showing, so the click that follows shows that it lets input through
        // to Home while it fades.
        QVERIFY(splash->isVisible());
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, UserInput::centreOf(tile));
        QTRY_COMPARE(app.navigation()->selectedPromptName(), QStringLiteral("essay"));
        // The essay chat sheet opens and comes to rest even though it was tapped during the fade.
        QVERIFY(app.sheetAtRest(QStringLiteral("chatSheet")));
    }

    void firstLaunchShowsTheOnboardingInsteadOfTheTabs()
    {
        AppHarness app;
        QVERIFY(app.launch());
        QVERIFY(app.item("splash")->isVisible());
        QVERIFY(app.endSplash());
        // On a first launch the onboarding host holds the onboarding screen while the tabs, the
        // bar and the tutor stay hidden or unbuilt.
        QQuickItem *onboarding = app.screen("onboardingHost");
        QCOMPARE(screenName(onboarding), QStringLiteral("OnboardingView"));
        QVERIFY(!app.item("tabContent")->isVisible());
        QVERIFY(!app.item("tabBar")->isVisible());
        QVERIFY(!app.screen("tutorHost"));
        // On a first launch the what's-new version already holds the build's short version, before
        // the onboarding is finished.
        QCOMPARE(app.store().object("whatsNewVersion"), std::optional<KeyValueStore::Value>(QStringLiteral(VARLO_SHORT_VERSION)));

        // Calls the onboarding screen's finish function directly.
        onboarding->property("finish").value<QJSValue>().call();
        QCOMPARE(app.store().object("launchedBefore"), std::optional<KeyValueStore::Value>(true));
        // The onboarding host empties later than the flag is stored, so it is polled.
        QTRY_VERIFY(!app.screen("onboardingHost"));
        QVERIFY(app.item("tabContent")->isVisible());
        QVERIFY(app.screen("tutorHost"));
        QVERIFY(!app.viewModel()->isWhatsNewPresented());
    }

    // The splash ends by itself after the first frame; on a first launch no
    // tab is built, not even for a moment, before the onboarding takes over.
    void firstLaunchBuildsNoTabUnderTheOnboarding()
    {
        AppHarness app;
        QVERIFY(app.launch());
        QStringList built;
        const QStringList hosts{"typeHost", "tutorHost", "historyHost", "settingsHost"};
        // The layers under the splash are made once its first frame is shown.
        QTRY_VERIFY(app.item(hosts.first()));
        for (const QString &host : hosts) {
            auto *screenHost = qobject_cast<ScreenHost *>(app.item(host));
            QVERIFY(screenHost);
            // No host has a screen yet; a screen built before the connections below would go
            // unnoticed.
            QVERIFY2(!screenHost->screen(), qPrintable(host));
            // Each screen change from here on is recorded by host name; with the root view as
            // context, the connection goes when the root view does.
            QObject::connect(screenHost, &ScreenHost::screenChanged, app.rootView(), [&built, host] { built.append(host); });
        }
        QTRY_VERIFY(!app.viewModel()->showSplash());
        QTRY_VERIFY(app.screen(QStringLiteral("onboardingHost")));
        QTest::qWait(600); // past the tutor's greeting delay
        // None of the four hosts built a screen, no conversation session is alive, and neither
        // history nor conversation-count analytics were sent, so no tab ran even briefly.
        QCOMPARE(built, QStringList());
        QCOMPARE(ConversationSession::liveCount(), 0);
        QCOMPARE(recordsNamed(app, QStringLiteral("history_screen_shown")).size(), 0);
        QCOMPARE(recordsNamed(app, QStringLiteral("conversations_count")).size(), 0);
    }

    void whatsNewSheetOpensAndClosingItStoresTheVersion()
    {
        AppHarness app;
        // A returning student whose stored what's-new version is 2.0.9 rather than this build's
        // short version, so the sheet opens after the splash.
        app.store().set(true, QStringLiteral("launchedBefore"));
        app.store().set(QStringLiteral("2.0.9"), QStringLiteral("whatsNewVersion"));
        QVERIFY(app.launch());
        QVERIFY(app.endSplash());
        QVERIFY(app.viewModel()->isWhatsNewPresented());
        QTRY_COMPARE(screenName(app.screen("whatsNewSheet")), QStringLiteral("WhatsNewView"));
        QVERIFY(app.sheetAtRest("whatsNewSheet"));
        QVERIFY(app.snapshot(QStringLiteral("root-whats-new-sheet")));

        QQuickItem *sheet = app.item("whatsNewSheet");
        // Dragging cannot dismiss it.
        QVERIFY(!sheet->property("dragToDismiss").toBool());
        // The page button is the only way out: Next, then Got it.
        for (int page = 0; page < 2; ++page)
            UserInput::tap(app.window(), app.item("whatsNewButton"));
        QVERIFY(!app.viewModel()->isWhatsNewPresented());
        // Closing it stores the build's short version in place of 2.0.9.
        QCOMPARE(app.store().object("whatsNewVersion"), std::optional<KeyValueStore::Value>(QStringLiteral(VARLO_SHORT_VERSION)));
        QTRY_VERIFY(!app.screen("whatsNewSheet"));
    }

    // Type and scan exist only while selected; tutor, history and settings
    // are built once the splash has gone and stay built.
    void tabsShowTheirScreens()
    {
        AppHarness app;
        // Launches and waits until the tabs are shown, past the splash and with no onboarding.
        QVERIFY(app.launchToTabs());
        RootNavigation *navigation = app.navigation();
        QCOMPARE(screenName(app.screen("typeHost")), QStringLiteral("TypeView"));
        // The scan host stays empty until scan is selected.
        QVERIFY(!app.screen("scanHost"));
        QCOMPARE(screenName(app.screen("tutorHost")), QStringLiteral("ChatFrameView"));
        QVERIFY(app.screen("historyHost")->property("viewModel").value<QObject *>());
        QCOMPARE(screenName(app.screen("settingsHost")), QStringLiteral("SettingsView"));

        // scanTap with a category moves to the scan tab; for maths the scan screen takes the math
        // kind.
        app.screen("typeHost")->property("scanTap").value<QJSValue>().call({QStringLiteral("maths")});
        QCOMPARE(navigation->selectedTab(), Tab::scan);
        QQuickItem *scan = app.screen("scanHost");
        QCOMPARE(screenName(scan), QStringLiteral("ScanView"));
        QCOMPARE(scan->property("promptType").toString(), QStringLiteral("math"));
        // The type screen goes once scan is selected, after a delay, so it is polled.
        QTRY_VERIFY(!app.screen("typeHost"));

        // The QPointer turns null when the scan screen is destroyed, which is how the test sees
        // the tab being left.
        QPointer<QQuickItem> leftScan = scan;
        navigation->select(QStringLiteral("history"));
        QTRY_VERIFY(!leftScan);
        navigation->select(QStringLiteral("scan"));
        // Reached again by name, the scan screen comes back plain: the maths kind was not kept.
        QCOMPARE(app.screen("scanHost")->property("promptType").toString(), QStringLiteral("scan"));
    }

    // The tutor chat keeps its view models across tab changes; a new chat
    // gives it a new identity and new view models.
    void newTutorChatReplacesTheTutorScreen()
    {
        AppHarness app;
        QVERIFY(app.launchToTabs());
        RootNavigation *navigation = app.navigation();
        QQuickItem *tutor = app.screen("tutorHost");
        QVERIFY(tutor->property("isInTabBar").toBool());
        QVERIFY(!tutor->property("isReadOnly").toBool());
        QPointer<ChatViewModel> firstViewModel = tutor->property("viewModel").value<ChatViewModel *>();
        QPointer<MessagesViewModel> firstMessages = tutor->property("messagesViewModel").value<MessagesViewModel *>();
        QVERIFY(firstViewModel);
        QVERIFY(firstMessages);
        // The tutor's view model uses the rating prompt service that the app's dependencies hold.
        QCOMPARE(firstViewModel->ratingPromptService(), &app.delegate().dependencies().ratingPromptService());

        navigation->select(QStringLiteral("settings"));
        navigation->select(QStringLiteral("tutor"));
        // The same screen object after leaving and returning: tab changes do not rebuild the
        // tutor.
        QCOMPARE(app.screen("tutorHost"), tutor);

        // newTutor replaces the screen in the tutor host at once, with new view models.
        tutor->property("newTutor").value<QJSValue>().call();
        QQuickItem *fresh = app.screen("tutorHost");
        QVERIFY(fresh && fresh != tutor);
        QVERIFY(fresh->property("viewModel").value<ChatViewModel *>() != firstViewModel);
        QVERIFY(fresh->property("messagesViewModel").value<MessagesViewModel *>() != firstMessages);
        // The old view models are deleted later rather than at once, so their pointers are polled
        // until null.
        QTRY_VERIFY(!firstViewModel);
        QTRY_VERIFY(!firstMessages);
    }

    void chatFactoryFlagsFollowTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("inTabBar");
        // mode indexes the modes list below: 0 reads a stored maths conversation, 1 is a tutor
        // text chat, 2 another text chat and 3 a scan with a 4 by 4 image. Only reading is
        // read-only, and only the tutor text chat counts as in the tab bar.
        QTest::newRow("read") << 0 << true << false;
        QTest::newRow("tutor text") << 1 << false << true;
        QTest::newRow("other text") << 2 << false << false;
        QTest::newRow("scan") << 3 << false << false;
    }
    void chatFactoryFlagsFollowTheMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, readOnly);
        QFETCH(bool, inTabBar);
        AppHarness app;
        QVERIFY(app.launchToTabs());
        const QList<ChatMode> modes{ChatMode::read({"c1", PromptType::maths, "Stored"}),
                                    ChatMode::text(PromptType::tutor), ChatMode::text(PromptType::other),
                                    ChatMode::scan(PromptType::maths, QImage(4, 4, QImage::Format_RGB32))};
        // Made directly by the builder under the root view, outside any sheet or tab host.
        QQuickItem *chat = app.delegate().viewsBuilder().makeChatFrameView(app.rootView(), modes[mode]);
        QVERIFY(chat);
        QCOMPARE(chat->property("isReadOnly").toBool(), readOnly);
        QCOMPARE(chat->property("isInTabBar").toBool(), inTabBar);
        // Only the tutor tab's own chat can start a new one.
        const QString tutorId = app.navigation()->tutorIdName();
        chat->property("newTutor").value<QJSValue>().call();
        // Even in tutor text mode, a chat made this way leaves the navigation's tutor identity as
        // it was.
        QCOMPARE(app.navigation()->tutorIdName(), tutorId);
        delete chat;
    }

    // A conversation the engine stores while the history tab is in the
    // background shows in its list once its messages are stored.
    void historyTabListsStoredConversations()
    {
        AppHarness app;
        QVERIFY(app.launchToTabs());
        auto *history = app.screen("historyHost")->property("viewModel").value<HistoryViewModel *>();
        // The history view model is empty before anything is stored.
        QVERIFY(history->isEmpty());
        DataStore &store = app.delegate().dependencies().dataStore();
        const ConversationStorageModel conversation{QStringLiteral("c1"), QDateTime::currentDateTime(),
                                                    QStringLiteral("Photosynthesis"),
                                                    ConversationStorageModel::PromptType::tutor};
        // Each write must come back from awaitWrite as std::nullopt before the next starts; the
        // conversation is saved first and its messages under its id second.
        QCOMPARE(awaitWrite([&](QObject *context, DataStore::Completion done) {
                     store.saveConversation(conversation, context, done);
                 }), std::nullopt);
        QCOMPARE(awaitWrite([&](QObject *context, DataStore::Completion done) {
                     store.saveMessages({MessageStorageModel{QStringLiteral("m1"), 0, MessageStorageModel::Contetn::user(QStringLiteral("What is it?"))}}, conversation.id,
                                        context, done);
                 }), std::nullopt);
        // The view model takes the conversation without the history tab being shown; the QML row
        // appears only once the tab is selected below.
        QTRY_COMPARE(history->rowCount(), 1);
        QCOMPARE(history->history().first().conversations.first().title, QStringLiteral("Photosynthesis"));
        app.navigation()->select(QStringLiteral("history"));
        QTRY_VERIFY(app.item("historyRow-c1"));
    }

    void hiddenTabsTakeNoInput()
    {
        AppHarness app;
        QVERIFY(app.launchToTabs());
        // A counter on each of the three screens that stay built, so one click shows which of them
        // took it.
        QQuickItem *tutorTaps = addTapCounter(app.screen("tutorHost"));
        QQuickItem *historyTaps = addTapCounter(app.screen("historyHost"));
        QQuickItem *settingsTaps = addTapCounter(app.screen("settingsHost"));
        // A point near the middle of the 390 by 844 window, where every tab screen lies.
        const QPoint middle(195, 400);

        app.navigation()->select(QStringLiteral("history"));
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, middle);
        // Only the shown history screen counted the click; the tutor and settings screens under or
        // beside it did not.
        QCOMPARE(historyTaps->property("taps").toInt(), 1);
        QCOMPARE(tutorTaps->property("taps").toInt(), 0);
        QCOMPARE(settingsTaps->property("taps").toInt(), 0);

        app.navigation()->select(QStringLiteral("tutor"));
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, middle);
        QCOMPARE(tutorTaps->property("taps").toInt(), 1);
        QCOMPARE(historyTaps->property("taps").toInt(), 1);
        // The history screen is hidden, not destroyed, once the tutor tab is shown.
        QVERIFY(!app.screen("historyHost")->isVisible());
    }

    void tabBarButtonsSelectTheirTab()
    {
        AppHarness app;
        QVERIFY(app.launchToTabs());
        QQuickItem *historyButton = app.item("tab-history");
        // The button's centre in scene coordinates, which is where the window click is sent.
        const QPointF centre = historyButton->mapToScene(QPointF(historyButton->width() / 2, historyButton->height() / 2));
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, centre.toPoint());
        QCOMPARE(app.navigation()->selectedTab(), Tab::history);
        // One tap on the bar leaves exactly one haptic record.
        QCOMPARE(app.records().read("haptics.jsonl").size(), 1);
    }

    // Over the camera the bar has no panel and light contents, whatever the theme.
    void tabBarIsDarkAndBareOnTheScanTab()
    {
        AppHarness app;
        QVERIFY(app.launchToTabs(QStringLiteral("light")));
        // The scheme changes later than the launch, so it is polled before the bar is read.
        QTRY_COMPARE(app.viewModel()->colorSchemeName(), QStringLiteral("light"));
        QQuickItem *bar = app.item("tabBar");
        QVERIFY(!bar->property("dark").toBool());
        QVERIFY(bar->property("applyBackground").toBool());
        app.navigation()->select(QStringLiteral("scan"));
        // On the scan tab the bar turns dark and drops its panel even under the light theme.
        QVERIFY(bar->property("dark").toBool());
        QVERIFY(!bar->property("applyBackground").toBool());
    }

    void pickedCategoryOpensItsChatSheet_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("inTabBar");
        // Expected titles: quizzes opens the plain scan kind and takes its title, while the tutor
        // chat has no title and counts as in the tab bar.
        QTest::newRow("essay") << "essay" << PromptType(PromptType::essay).title() << false;
        QTest::newRow("quizzes") << "quizzes" << PromptType(PromptType::scan).title() << false;
        QTest::newRow("tutor") << "tutor" << "" << true;
    }
    void pickedCategoryOpensItsChatSheet()
    {
        QFETCH(QString, category);
        QFETCH(QString, title);
        QFETCH(bool, inTabBar);
        AppHarness app;
        QVERIFY(app.launchToTabs());
        // selectPrompt on the type screen sets the navigation's prompt name, which opens the chat
        // sheet.
        app.screen("typeHost")->property("selectPrompt").value<QJSValue>().call({category});
        QCOMPARE(app.navigation()->selectedPromptName(), category);
        QQuickItem *chat = app.screen("chatSheet");
        QCOMPARE(screenName(chat), QStringLiteral("ChatFrameView"));
        auto *messages = chat->property("messagesViewModel").value<QObject *>();
        QVERIFY(messages);
        QCOMPARE(messages->property("navigationTitle").toString(), title);
        QCOMPARE(chat->property("isInTabBar").toBool(), inTabBar);
        QVERIFY(!chat->property("isReadOnly").toBool());

        // The chat's own close button closes its sheet; the sheet draws none.
        QQuickItem *sheet = app.item("chatSheet");
        // The sheet's own close button is hidden: the chat draws the only visible one.
        QVERIFY(!sheet->findChild<QQuickItem *>("sheetCloseButton")->isVisible());
        // activate is invoked by name on the chat's close button; the prompt name clears at once
        // and the sheet's screen goes after its close animation.
        QMetaObject::invokeMethod(chat->findChild<QQuickItem *>("closeButton"), "activate");
        QCOMPARE(app.navigation()->selectedPromptName(), QString());
        QTRY_VERIFY(!app.screen("chatSheet"));
    }

    // Only a stored conversation may be dragged away; a new chat ends only
    // through its close button, and the what's-new sheet only through its own.
    void onlyStoredChatsCloseByDraggingDown_data()
    {
        // road names how the sheet is reached; sheetName is the sheet item that opens and closes
        // decides whether a downward drag dismisses it.
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("sheetName");
        QTest::addColumn<bool>("closes");
        QTest::newRow("new chat from home") << "home tile" << "chatSheet" << false;
        QTest::newRow("new chat from an empty history") << "history invitation" << "newChatSheet" << false;
        QTest::newRow("stored chat from the history") << "history row" << "readChatSheet" << true;
        QTest::newRow("what's new") << "what's new" << "whatsNewSheet" << false;
    }
    void onlyStoredChatsCloseByDraggingDown()
    {
        QFETCH(QString, road);
        QFETCH(QString, sheetName);
        QFETCH(bool, closes);
        AppHarness app;
        if (road == "what's new") {
            app.store().set(true, QStringLiteral("launchedBefore"));
            app.store().set(QStringLiteral("2.0"), QStringLiteral("whatsNewVersion"));
            // endSplash runs only if the launch succeeded.
            QVERIFY(app.launch() && app.endSplash());
        } else {
            QVERIFY(app.launchToTabs());
        }
        if (road == "home tile") {
            // Tapping the essay tile opens a new chat in the chat sheet.
            QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tile_%1").arg(TypeViewModel::Essay))));
        } else if (road == "history row") {
            QVERIFY(storeConversation(app.delegate().dependencies().dataStore(),
                                      {QStringLiteral("c1"), QDateTime::currentDateTime(), QStringLiteral("Photosynthesis"),
                                       ConversationStorageModel::PromptType::tutor}));
            QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tab-history"))));
            QTRY_VERIFY(app.item(QStringLiteral("historyRow-c1")));
            // Tapping the stored conversation's row opens it for reading in the read chat sheet.
            QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("historyRow-c1"))));
        } else if (road == "history invitation") {
            QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tab-history"))));
            // With nothing stored, the history's ask button opens a new chat in its own sheet.
            QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("askButton"))));
        }
        QQuickItem *sheet = app.item(sheetName);
        QTRY_VERIFY(app.screen(sheetName));
        // Waits until the sheet is fully open, so the drag starts on a sheet at rest.
        QTRY_COMPARE(sheet->property("progress").toReal(), 1.0);

        // From the top edge of the sheet, where its grabber would be, down.
        UserInput::drag(app.window(), QPoint(195, 20), QPoint(195, 600));
        if (closes) {
            QTRY_VERIFY(!sheet->property("presented").toBool());
            QTRY_VERIFY(!app.screen(sheetName));
        } else {
            // Given the time a fall takes, it is still there.
            QTest::qWait(400);
            QVERIFY(sheet->property("presented").toBool());
            QVERIFY(app.screen(sheetName));
        }
        // After the failed drag, the home chat still holds the essay prompt.
        if (road == "home tile")
            QCOMPARE(app.navigation()->selectedPromptName(), QStringLiteral("essay"));
        // The drag leaves the what's-new sheet presented as well.
        if (road == "what's new")
            QVERIFY(app.viewModel()->isWhatsNewPresented());
    }

    // The tutor button of the home tab lies above the floating tab bar, so a
    // click on it starts the tutor chat instead of reaching the bar.
    void homeTutorButtonIsAboveTheTabBar()
    {
        AppHarness app;
        QVERIFY(app.launchToTabs());
        QQuickItem *button = app.item(QStringLiteral("tutorButton"));
        QQuickItem *bar = app.item(QStringLiteral("tabBarPanel"));
        // The button's bottom edge in scene coordinates is no lower than the top of the bar's
        // panel.
        QVERIFY(button->mapToScene(QPointF(0, button->height())).y() <= bar->mapToScene(QPointF(0, 0)).y());
        QVERIFY(UserInput::tap(app.window(), button));
        QCOMPARE(app.navigation()->selectedTab(), Tab::tutor);
        // One conversation start is recorded, and its type parameter is tutor.
        const QList<QJsonObject> started = recordsNamed(app, QStringLiteral("new_conversation_started"));
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first().value(QStringLiteral("parameters")).toObject().value(QStringLiteral("type")).toString(),
                 QStringLiteral("tutor"));
    }

    // A click on an open chat sheet, over the place where the home tab's
    // tutor button lies beneath it, stays on the sheet; after it closes the
    // button works again.
    void chatSheetKeepsClicksFromTheHomeTab()
    {
        AppHarness app;
        QVERIFY(app.launchToTabs());
        // Taken before the sheet opens, while the button is still uncovered.
        const QPoint overTutorButton = UserInput::centreOf(app.item(QStringLiteral("tutorButton")));
        QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tile_%1").arg(TypeViewModel::Essay))));
        QQuickItem *sheet = app.item(QStringLiteral("chatSheet"));
        QTRY_VERIFY(app.screen(QStringLiteral("chatSheet")));
        QTRY_COMPARE(sheet->property("progress").toReal(), 1.0);

        QTest::mouseClick(app.window(), Qt::LeftButton, {}, overTutorButton);
        // A short wait gives the click time to pass through; afterwards the tab and the prompt are
        // unchanged.
        QTest::qWait(100);
        QCOMPARE(app.navigation()->selectedTab(), Tab::type);
        QCOMPARE(app.navigation()->selectedPromptName(), QStringLiteral("essay"));
        // Every conversation start recorded so far is the essay's; none is a tutor one.
        for (const QJsonObject &started : recordsNamed(app, QStringLiteral("new_conversation_started")))
            QCOMPARE(started.value(QStringLiteral("parameters")).toObject().value(QStringLiteral("type")).toString(),
                     QStringLiteral("essay"));

        // Once the sheet has closed, the home tab takes clicks again.
        QVERIFY(UserInput::tap(app.window(), app.screen(QStringLiteral("chatSheet"))->findChild<QQuickItem *>("closeButton")));
        QTRY_VERIFY(!app.screen(QStringLiteral("chatSheet")));
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, overTutorButton);
        // With the sheet gone, the same click reaches the tutor button and moves to the tutor tab.
        QCOMPARE(app.navigation()->selectedTab(), Tab::tutor);
    }

    // The detailed answer lies over its chat sheet, whose own close button is
    // at the same place: closing the answer leaves the chat open.
    void closingAnAnswerSheetLeavesItsChatOpen()
    {
        AppHarness app;
        QStringList words;
        // A sixty-word reply, long enough that the test waits for a read-more button under it.
        for (int word = 0; word < 60; ++word)
            words << QStringLiteral("word%1").arg(word);
        // Every cloud call in this test gets that reply.
        app.cloudFunction().setDefaultReply(FakeReply::answer(words.join(QLatin1Char(' '))));
        QVERIFY(app.launchToTabs());
        QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tile_%1").arg(TypeViewModel::Essay))));
        QTRY_VERIFY(app.screen(QStringLiteral("chatSheet")));
        QQuickItem *chat = app.screen(QStringLiteral("chatSheet"));
        QTRY_COMPARE(app.item(QStringLiteral("chatSheet"))->property("progress").toReal(), 1.0);
        QVERIFY(UserInput::tap(app.window(), chat->findChild<QQuickItem *>("inputField")));
        UserInput::type(app.window(), QStringLiteral("Rivers"));
        QVERIFY(UserInput::tap(app.window(), chat->findChild<QQuickItem *>("sendButton")));
        // The reply may take up to ten seconds to arrive and be laid out.
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("readMoreButton")), 10000);
        QQuickItem *readMore = app.item(QStringLiteral("readMoreButton"));
        QTRY_VERIFY(readMore->isVisible() && readMore->height() > 0);
        // The conversation scrolls to its end as the answer arrives: tapped once it rests.
        QVERIFY(UserInput::waitForStill(app.window()));
        QVERIFY(UserInput::tap(app.window(), readMore));
        // Every answer has its sheet on the window; the open one is wanted.
        QQuickItem *detailed = nullptr;
        // QTRY_VERIFY evaluates the lambda on each poll; detailed ends as the last presented
        // detailedSheet among the window content's children.
        QTRY_VERIFY([&] {
            for (QQuickItem *sheet : app.window()->contentItem()->childItems()) {
                if (sheet->objectName() == QStringLiteral("detailedSheet") && sheet->property("presented").toBool())
                    detailed = sheet;
            }
            return detailed != nullptr;
        }());
        QTRY_COMPARE(detailed->property("progress").toReal(), 1.0);
        QQuickItem *answerClose = nullptr;
        for (QQuickItem *button : detailed->findChildren<QQuickItem *>()) {
            // Found by its QML type name prefix; if the answer sheet holds more than one, the last
            // one found is used.
            if (QString::fromLatin1(button->metaObject()->className()).startsWith("ToolbarXButton"))
                answerClose = button;
        }
        QVERIFY(answerClose);

        const QPointer<QQuickItem> answerSheet = detailed;
        QVERIFY(UserInput::tap(app.window(), answerClose));
        // Down by its own frames, which a loaded machine draws late.
        QVERIFY(answerSheet);
        // The answer sheet animates its progress down to 0 rather than being destroyed at once.
        QTRY_COMPARE(answerSheet->property("progress").toReal(), 0.0);
        QVERIFY(app.screen(QStringLiteral("chatSheet")));
        // The chat sheet stays open on its essay prompt, and the tab has not moved.
        QCOMPARE(app.navigation()->selectedPromptName(), QStringLiteral("essay"));
        QCOMPARE(app.navigation()->selectedTab(), Tab::type);
    }

    void cameraPermissionCardCoversEverything()
    {
        AppHarness app;
        QVERIFY(app.launchToTabs());
        app.navigation()->select(QStringLiteral("scan"));
        QQuickItem *typeButton = app.item("tab-type");
        // The card is shown over the scan tab; it is polled until the card holds a screen.
        app.navigation()->setCameraPermissionPresented(true);
        QTRY_VERIFY(app.item("permissionCard")->property("screen").value<QQuickItem *>());
        const QPointF centre = typeButton->mapToScene(QPointF(typeButton->width() / 2, typeButton->height() / 2));
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, centre.toPoint());
        // The click on the type button under the card is swallowed, so the tab stays scan.
        QCOMPARE(app.navigation()->selectedTab(), Tab::scan);
        app.navigation()->setCameraPermissionPresented(false);
        QTRY_VERIFY(!app.item("permissionCard")->property("screen").value<QQuickItem *>());
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, centre.toPoint());
        // Once the card has gone, the same click moves to the type tab.
        QCOMPARE(app.navigation()->selectedTab(), Tab::type);
    }

    // The tutor button's moving border runs on the home screen alone: it rests
    // under a fully open sheet and is gone with the screen on another tab.
    void homeBorderRestsWhileCovered()
    {
        AppHarness app;
        QVERIFY(app.launchToTabs());
        // The border's motion item, or null when Home's screen is gone and the border with it.
        const auto motion = [&app] {
            QQuickItem *border = app.item("tutorButtonBorder");
            return border ? border->findChild<QQuickItem *>("borderMotion") : nullptr;
        };
        // Clicks the item's centre through the window, as a user would.
        const auto click = [&app](QQuickItem *item) {
            QVERIFY(item);
            const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            QTest::mouseClick(app.window(), Qt::LeftButton, {}, centre.toPoint());
        };
        QVERIFY(motion());
        // The motion runs once Home is showing.
        QTRY_VERIFY(motion()->property("active").toBool());

        click(app.item(QStringLiteral("tile_%1").arg(int(TypeViewModel::Essay))));
        QTRY_VERIFY(app.screen("chatSheet"));
        // It rests while the chat sheet fully covers Home.
        QTRY_VERIFY(!motion()->property("active").toBool());

        click(app.screen("chatSheet")->findChild<QQuickItem *>("closeButton"));
        QTRY_VERIFY(!app.screen("chatSheet"));
        // It runs again once the sheet has closed.
        QTRY_VERIFY(motion()->property("active").toBool());

        click(app.item("tab-history"));
        // Null on the history tab: the type screen is destroyed, and its border with it.
        QTRY_VERIFY(!motion());
        click(app.item("tab-type"));
        QTRY_VERIFY(motion() && motion()->property("active").toBool());
    }

    // Each tab inside the root view, with the tab bar, at ratio 1 and 2.
    void snapshotsOfTabs_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : RatioScreens::ratios()) {
            for (const char *tab : {"tutor", "type", "history"}) {
                for (const char *theme : {"dark", "light"})
                    QTest::addRow("%s %s @%gx", tab, theme, ratio) << tab << theme << ratio;
            }
        }
    }
    void snapshotsOfTabs()
    {
        QFETCH(QString, tab);
        QFETCH(QString, theme);
        QFETCH(qreal, ratio);
        AppHarness app;
        QVERIFY(app.launchToTabs(theme, ratio));
        // Conversations are stored after the launch, so the history tab has rows to draw.
        QVERIFY(storeSomeConversations(app));
        QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tab-") + tab)));
        QCOMPARE(app.navigation()->selectedTabName(), tab);
        QTRY_COMPARE(app.viewModel()->colorSchemeName(), theme);
        // Home's tutor button border turns for ever; other motion has ended.
        QVERIFY(tab == QLatin1String("type") ? UserInput::waitForDrawn(app.window())
                                             : UserInput::waitForStill(app.window()));
        // The grab is the 390 by 844 window scaled by the ratio, 780 by 1688 at ratio 2, which
        // shows the row's ratio was applied.
        QCOMPARE(app.window()->grabWindow().size(), QSize(390, 844) * ratio);
        // No suffix at ratio 1, "@2x" at ratio 2, matching the row names.
        const QString suffix = ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio);
        QVERIFY(app.snapshot(QStringLiteral("root-%1-%2").arg(tab, theme) + suffix));
    }

    // Settings, History and the why page title themselves as the platform
    // does: large, heading the content, at rest; once a swipe carries the
    // large title under the bar, the bar shows it inline above a hairline;
    // back at the top it is large again.
    void largeTitlesCollapseOnScroll_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : RatioScreens::ratios()) {
            for (const char *page : {"settings", "history", "why"}) {
                for (const char *theme : {"dark", "light"})
                    QTest::addRow("%s %s @%gx", page, theme, ratio) << page << theme << ratio;
            }
        }
    }
    void largeTitlesCollapseOnScroll()
    {
        QFETCH(QString, page);
        QFETCH(QString, theme);
        QFETCH(qreal, ratio);
        AppHarness app;
        QVERIFY(app.launchToTabs(theme, ratio));
        // 24 conversations, so the history list is long enough to scroll.
        QVERIFY(storeManyConversations(app));
        // The why page is reached from the settings tab, so both settings and why start there.
        QVERIFY(UserInput::tap(app.window(), app.item(page == QStringLiteral("history") ? "tab-history" : "tab-settings")));
        if (page == QStringLiteral("why")) {
            QVERIFY(UserInput::tap(app.window(), app.item("whyRow")));
            QTRY_COMPARE(app.item("whyVarloSheet")->property("progress").toReal(), 1.0);
        }
        QTRY_COMPARE(app.viewModel()->colorSchemeName(), theme);
        QQuickItem *bar = nullptr;
        // The title bar is named after the page, for example historyTitleBar; the assignment
        // inside the condition keeps the one found shown.
        QTRY_VERIFY((bar = ItemTree::shownNamed(app.window()->contentItem(), page + QStringLiteral("TitleBar"))));
        auto *scroller = bar->property("flickable").value<QQuickItem *>();
        QQuickItem *inlineTitle = ItemTree::named(bar, QStringLiteral("inlineTitle"));
        QVERIFY(scroller && inlineTitle);
        const QString suffix = ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio);
        const auto snapshot = [&](const char *state) {
            return app.snapshot(QStringLiteral("root-title-%1-%2-%3").arg(page, state, theme) + suffix);
        };

        QVERIFY(UserInput::waitForStill(app.window()));
        QVERIFY(!bar->property("collapsed").toBool());
        QVERIFY(!inlineTitle->isVisible());
        QVERIFY(snapshot("large"));

        const QPoint middle = UserInput::centreOf(scroller);
        // Dragging 200 pixels up from the scroller's centre scrolls the large title under the bar.
        UserInput::drag(app.window(), middle, middle - QPoint(0, 200));
        QTRY_VERIFY(bar->property("collapsed").toBool());
        QTRY_COMPARE(inlineTitle->opacity(), 1.0);
        QTRY_VERIFY(!scroller->property("moving").toBool());
        QVERIFY(snapshot("inline"));

        // Dragging 400 pixels down, from 150 above the centre to 250 below it, is more than the
        // first drag and brings the page back to its top.
        UserInput::drag(app.window(), middle - QPoint(0, 150), middle + QPoint(0, 250));
        QTRY_VERIFY(!scroller->property("moving").toBool());
        QTRY_VERIFY(!bar->property("collapsed").toBool());
        QTRY_VERIFY(!inlineTitle->isVisible());

        // The tab bar answers after the scrolls.
        if (page == QStringLiteral("why")) {
            // The why sheet is closed first, so the tab tap below reaches the bar.
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(bar, QStringLiteral("whyCloseButton"))));
            QTRY_VERIFY(!app.screen("whyVarloSheet"));
        }
        QVERIFY(UserInput::tap(app.window(), app.item("tab-type")));
        QCOMPARE(app.navigation()->selectedTab(), Tab::type);
    }

    // The history's filter menu names each stored kind by its title, then
    // shows the kind's icon after it; choosing one filters the list.
    void historyFilterMenuShowsTitleThenIcon_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : RatioScreens::ratios()) {
            for (const char *theme : {"dark", "light"})
                QTest::addRow("%s @%gx", theme, ratio) << theme << ratio;
        }
    }
    void historyFilterMenuShowsTitleThenIcon()
    {
        QFETCH(QString, theme);
        QFETCH(qreal, ratio);
        AppHarness app;
        QVERIFY(app.launchToTabs(theme, ratio));
        QVERIFY(storeSomeConversations(app));
        QVERIFY(UserInput::tap(app.window(), app.item("tab-history")));
        QTRY_COMPARE(app.viewModel()->colorSchemeName(), theme);
        QTRY_VERIFY(app.item("filterMenuButton") && app.item("filterMenuButton")->isVisible());
        QVERIFY(UserInput::tap(app.window(), app.item("filterMenuButton")));
        QObject *menu = app.window()->findChild<QObject *>(QStringLiteral("filterMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QVERIFY(UserInput::waitForDrawn(app.window()));
        // A rounded card with a soft shadow, clear of the window's edges.
        QQuickItem *card = app.item("filterMenuBackground");
        QVERIFY(card);
        // The card's radius and the shadow's offset, glow and tint are checked as exact values.
        QCOMPARE(card->property("radius").toReal(), 12.0);
        QQuickItem *shadow = ItemTree::named(card, QStringLiteral("filterMenuShadow"));
        QVERIFY(shadow && shadow->isVisible());
        QCOMPARE(shadow->property("offset").toReal(), 4.0);
        QCOMPARE(shadow->property("glowRadius").toReal(), 16.0);
        QCOMPARE(shadow->property("tintOpacity").toReal(), 0.15);
        const QRectF cardShown = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        // At least 8 pixels clear of both window edges; the failure message gives the card's span.
        QVERIFY2(cardShown.left() >= 8 && cardShown.right() <= app.window()->width() - 8,
                 qPrintable(QStringLiteral("%1 to %2").arg(cardShown.left()).arg(cardShown.right())));
        QHash<QString, QString> iconOfTitle;
        // Every kind's title mapped to its type-screen icon name, to check each menu entry's icon.
        for (const PromptType &type : PromptType::allCases())
            iconOfTitle.insert(type.title(), type.typeScreenIcon().name);
        const int count = menu->property("count").toInt();
        // Three kinds among the stored conversations: scan, essay and maths, from
        // storeSomeConversations.
        QCOMPARE(count, 3);
        QQuickItem *maths = nullptr;
        for (int i = 0; i < count; ++i) {
            QQuickItem *entry = nullptr;
            // itemAt is called by name, returning the menu entry at index i.
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, i));
            QQuickItem *title = ItemTree::named(entry, QStringLiteral("filterKindTitle"));
            QQuickItem *icon = ItemTree::named(entry, QStringLiteral("filterKindIcon"));
            QVERIFY(title && icon && title->isVisible() && icon->isVisible());
            QCOMPARE(title->property("text").toString(), entry->property("text").toString());
            QCOMPARE(icon->property("name").toString(), iconOfTitle.value(entry->property("text").toString()));
            const QRectF titleShown = title->mapRectToScene(QRectF(0, 0, title->width(), title->height()));
            const QRectF iconShown = icon->mapRectToScene(QRectF(0, 0, icon->width(), icon->height()));
            QVERIFY2(titleShown.right() <= iconShown.left(), qPrintable(entry->property("text").toString()));
            // Titles start at the leading side; the icons stand in one column.
            QCOMPARE(titleShown.left(), cardShown.left() + 16);
            // Each icon's right edge sits 16 pixels in from the card's right edge, so all the
            // icons line up in one column.
            QCOMPARE(iconShown.right(), cardShown.right() - 16);
            if (entry->property("text").toString() == PromptType(PromptType::maths).title())
                maths = entry;
        }
        const QString suffix = ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio);
        QVERIFY(app.snapshot(QStringLiteral("root-history-filter-menu-%1").arg(theme) + suffix));

        // Choosing maths filters the list and shows the filter chip.
        QVERIFY(UserInput::tap(app.window(), maths));
        QTRY_VERIFY(app.item("filterChip")->isVisible());
        auto *history = app.screen("historyHost")->property("viewModel").value<HistoryViewModel *>();
        // Only the maths conversation is left.
        QCOMPARE(history->rowCount(), 1);
        // The control springs open to the chip's width and clips the chip
        // until then: the chip is tapped once it is shown whole.
        QQuickItem *chip = app.item("filterChip");
        QTRY_COMPARE(app.item("filterControl")->width(), chip->width());
        QVERIFY(UserInput::tap(app.window(), chip));
        // Tapping the chip clears the filter, and all three conversations return.
        QTRY_COMPARE(history->rowCount(), 3);
        QVERIFY(UserInput::tap(app.window(), app.item("tab-type")));
        QCOMPARE(app.navigation()->selectedTab(), Tab::type);
    }

    void snapshotsOfTabsAtRatio2()
    {
        // The ratio-sensitive and first-frame tests by name; RatioTwoRun gives back a message on
        // failure, which QVERIFY2 prints.
        const std::optional<QByteArray> failure = RatioTwoRun::failure(
            {"snapshotsOfTabs", "largeTitlesCollapseOnScroll", "historyFilterMenuShowsTitleThenIcon",
             "windowShowsTheSplashColourBeforeItsFirstFrame", "homeTakesATapWhileTheSplashFades"});
        QVERIFY2(!failure, failure ? failure->constData() : "");
    }
};

// QTEST_MAIN calls initMain before it makes the application, so the ratio screens are there when
// the screens are chosen.
QTEST_MAIN(TestRootView)

} // namespace tst_RootView

#include "tst_RootView.moc"
