/*
 * Drives the whole app through AppHarness with synthetic mouse and key events to check that
 * overlays (sheets, dialogs, the camera cover, alerts, the filter menu, swipe actions and the
 * rating prompt) keep their taps and keys from the screens beneath, and give them back once
 * closed. ControlReactions puts a QSignalSpy on every clickable control just before a tap, so
 * afterwards the test can name any control outside the overlay that reacted. The data-driven slots
 * pick a road by name from maps of lambdas (roads, escapeRoads, doubleTapRoads, keyRoads) or of
 * SheetRoad records. followRoad runs each road in a fresh harness and then calls
 * checkTheAppAnswers to prove the tabs and the tutor's field still respond. The openers and
 * finders return null or false when a step fails, and void checking helpers are wrapped in CHECKED
 * so that a failure inside them ends the calling road.
 */
#include "app/Dependencies.h"
#include "formulo/RenderingWorker.h"
#include "common/chat/PromptType.h"
#include "services/DataStore/DataStore.h"
#include "support/AppHarness.h"
#include "support/ItemTree.h"
#include "support/MailClientSetting.h"
#include "support/SampleAnswers.h"
#include "support/SheetDetents.h"
#include "support/StoredConversations.h"
#include "support/UserInput.h"
#include "views/Chat/ChatFrameViewModel.h"
#include "views/Chat/MessageListModel.h"
#include "views/Chat/MessagesViewModel.h"
#include "views/History/HistoryViewModel.h"
#include "views/Root/RootNavigation.h"
#include "views/Root/RootViewModel.h"
#include "views/Scan/ScanScreen.h"
#include "views/Type/TypeViewModel.h"

#include <QJsonDocument>
#include <QMetaMethod>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTest>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tst_OverlayTaps {

bool inside(const QQuickItem *root, const QQuickItem *item)
{
    // False when either pointer is null, so with a null overlay every control counts as outside
    // it; an item counts as inside its own root.
    return root && item && (root == item || root->isAncestorOf(item));
}

// The item a popup draws in, or the item itself.
QQuickItem *overlayItemOf(QObject *overlay)
{
    if (auto *item = qobject_cast<QQuickItem *>(overlay))
        return item;
    // An overlay that is not itself an item is reached through its "background" property: the
    // background's parent is the item it draws in. A null overlay, or one without a background
    // item, gives null.
    auto *background = overlay ? overlay->property("background").value<QQuickItem *>() : nullptr;
    return background ? background->parentItem() : nullptr;
}

// The first visible item under root whose text is `text`.
QQuickItem *shownTitled(QQuickItem *root, const QString &text)
{
    return ItemTree::first(root, [&](QQuickItem *item) {
        // Hidden items with matching text are skipped, and the first match in ItemTree::first's
        // walk order is returned.
        return item->isVisible() && item->property("text").toString() == text;
    });
}

// Every control of the window and what it does when tapped: a tap
// handler's tap, a button's or a mouse area's click. Made just before a tap
// on an overlay, it tells which controls outside the overlay reacted to it
// (the tap may close the overlay and delete what was in it).
class ControlReactions
{
public:
    // Takes the snapshot at construction. Every item under the window's content item is tried as a
    // button and as a mouse area, and each of its direct QObject children as a tap handler. Items
    // created after this point are not watched, and whether a control lies in the overlay is fixed
    // now, before the tap can move or delete it.
    ControlReactions(QQuickWindow *window, const QQuickItem *overlay)
        : m_overlay(overlay)
    {
        for (QQuickItem *item : ItemTree::all(window->contentItem(), [](QQuickItem *) { return true; })) {
            watch(item, item, "QQuickAbstractButton", "clicked");
            watch(item, item, "QQuickMouseArea", "clicked");
            // Tap handlers are QObject children rather than child items, so they are found through
            // children() and reported under the item that owns them.
            for (QObject *child : item->children())
                watch(child, item, "QQuickTapHandler", "tapped");
        }
    }

    // Names of the controls outside the overlay that reacted.
    QStringList outside() const
    {
        QStringList names;
        for (const Watched &watched : m_watched) {
            // A spy counts emissions since the snapshot. Any control outside the overlay with at
            // least one emission is named once per watched signal, however many times it fired.
            if (watched.spy->count() > 0 && !watched.inOverlay)
                names << watched.name;
        }
        return names;
    }

    // A control of the screens beneath the overlay that lies at the point.
    bool controlBeneath(QPointF scenePoint) const
    {
        for (const Watched &watched : m_watched) {
            QQuickItem *control = watched.control;
            // Skips controls deleted since the snapshot (their QPointer reads null), controls
            // inside the overlay, mouse areas and hidden controls, so only visible tappable
            // controls beneath can match.
            if (!control || watched.inOverlay || !watched.tappable || !control->isVisible())
                continue;
            // contains works in the control's own coordinates, so the scene point is mapped into
            // them first.
            if (control->contains(control->mapFromScene(scenePoint)))
                return true;
        }
        return false;
    }

    // A point of the control, its centre first, over a control of the screens beneath.
    std::optional<QPoint> pointOverControlBeneath(const QQuickItem *control) const
    {
        // Tries up to fifteen points: rows at a half, a quarter and three quarters of the height,
        // each scanning five fractions across with the centre first. For a 200×40 control the
        // first try is (100, 20) in its own coordinates and the second is (20, 20). The first
        // point that passes controlBeneath is returned in scene coordinates, rounded to whole
        // pixels for QTest's integer clicks.
        for (const qreal down : {0.5, 0.25, 0.75}) {
            for (const qreal across : {0.5, 0.1, 0.25, 0.75, 0.9}) {
                const QPoint point = control->mapToScene(QPointF(control->width() * across, control->height() * down)).toPoint();
                if (controlBeneath(point))
                    return point;
            }
        }
        return std::nullopt;
    }

private:
    // One watched signal: the control it belongs to, the name reported for it, whether it lay in
    // the overlay at snapshot time, whether it counts for controlBeneath, and the spy counting its
    // emissions.
    struct Watched
    {
        // A QPointer, because a tap may delete the control; controlBeneath then sees null and
        // skips it.
        QPointer<QQuickItem> control;
        QString name;
        bool inOverlay;
        bool tappable;
        // Held by pointer, so each Watched entry can move when the vector grows while its spy
        // stays put.
        std::unique_ptr<QSignalSpy> spy;
    };

    // Adds a spy only when sender inherits the class named by `type`. inherits matches by class
    // name along the meta-object chain, so subclasses count too.
    void watch(QObject *sender, QQuickItem *control, const char *type, const char *signal)
    {
        if (!sender->inherits(type))
            return;
        const QMetaObject *meta = sender->metaObject();
        // methodCount and method(index) cover inherited methods as well. name() ignores
        // parameters, so the first signal of that name found is the one spied.
        for (int index = 0; index < meta->methodCount(); ++index) {
            const QMetaMethod method = meta->method(index);
            if (method.methodType() == QMetaMethod::Signal && method.name() == signal) {
                // Reported by objectName, or by class name when it has none, so failure messages
                // can still point at unnamed controls.
                const QString name = control->objectName().isEmpty()
                                         ? QString::fromLatin1(control->metaObject()->className())
                                         : control->objectName();
                // A mouse area over an overlay's whole area only blocks.
                const bool tappable = qstrcmp(type, "QQuickMouseArea") != 0;
                // Membership of the overlay is worked out here from the pointer the constructor
                // was given.
                m_watched.push_back({control, name, inside(m_overlay, control), tappable, std::make_unique<QSignalSpy>(sender, method)});
                // One spy per sender and type: the loop stops at the first matching signal.
                return;
            }
        }
    }

    // Not owned and may be null; inside() then treats every control as outside.
    const QQuickItem *m_overlay;
    // Filled once by the constructor; the spies keep counting until the snapshot is destroyed.
    std::vector<Watched> m_watched;
};

// Where tapControl aims: any point it chooses, or a point that also lies over a tappable control
// of the screens beneath, which makes the tap a real test of blocking.
enum class Beneath { any, control };

// Runs a helper that checks as it goes, and stops the road when it failed.
#define CHECKED(call) \
    do { \
        call; \
        if (QTest::currentTestFailed()) \
            return; \
    } while (false)

// Every overlay opened as the student opens it: each of its controls tapped
// where the screen beneath has controls of its own, which must not react;
// then, with the overlay closed, the tabs and the screens answer again.
class TestOverlayTaps : public QObject
{
    Q_OBJECT

    using Road = std::function<void(AppHarness &)>;

    // Taps the overlay's control at its centre, or at `at`, or where a
    // control beneath lies, and checks that nothing outside the overlay reacted.
    static void tapControl(AppHarness &app, QObject *overlayObject, QQuickItem *shownControl,
                           Beneath beneath = Beneath::any, std::optional<QPoint> at = std::nullopt, int taps = 1)
    {
        // A QPointer so that the visibility check below fails with a message, rather than
        // crashing, if the control is already gone.
        const QPointer<QQuickItem> control = shownControl;
        // Fails the test with a message if the window never drew a frame.
        QVERIFY2(UserInput::waitForDrawn(app.window()), "the window drew nothing");
        QQuickItem *overlay = overlayItemOf(overlayObject);
        QVERIFY2(overlay, "no overlay");
        QVERIFY2(control && control->isVisible(), "the control is not shown");
        // The tap may close the overlay and delete the control.
        const QString name = control->objectName();
        // The snapshot is taken after the overlay is resolved and before the click, so only the
        // tap's own effects are counted.
        const ControlReactions reactions(app.window(), overlay);
        // Defaults to the control's centre. For Beneath::any an explicit `at` is used as given,
        // even if nothing lies beneath it.
        QPoint point = at.value_or(UserInput::centreOf(control));
        if (beneath == Beneath::control) {
            const std::optional<QPoint> over = at ? at : reactions.pointOverControlBeneath(control);
            // With Beneath::control the point, given or searched, must really lie over a visible
            // tappable control beneath; otherwise the road fails, because the tap would prove
            // nothing about blocking.
            QVERIFY2(over && reactions.controlBeneath(*over), qPrintable(name + " has no control beneath"));
            point = *over;
        }
        // The selected tab is remembered when the app has navigation, and it must not change: a
        // tap leaking to the tab bar would switch it.
        const std::optional<Tab> tab = app.navigation() ? std::optional<Tab>(app.navigation()->selectedTab()) : std::nullopt;
        // Two taps as quick as a double click: the second comes while the first one's action runs.
        if (taps == 2)
            QTest::mouseDClick(app.window(), Qt::LeftButton, {}, point);
        else
            QTest::mouseClick(app.window(), Qt::LeftButton, {}, point);
        // Read right after the click calls return. Signals emitted while those synchronous events
        // were delivered have been counted; anything emitted on a later turn is not.
        const QStringList reactedOutside = reactions.outside();
        QVERIFY2(reactedOutside.isEmpty(), qPrintable(reactedOutside.join(", ") + " reacted to a tap on " + name));
        if (tab)
            QCOMPARE(app.navigation()->selectedTab(), *tab);
    }

    static bool sheetOpen(AppHarness &, QQuickItem *sheet)
    {
        // Progress is compared to exactly 1.0 within five seconds, so a sheet whose animation
        // stops short of 1 is not open; a null sheet never is.
        return sheet && QTest::qWaitFor([sheet] { return sheet->property("progress").toReal() == 1.0; }, 5000);
    }

    static bool tapItem(AppHarness &app, const QString &name)
    {
        // Looks the item up by name through the harness and returns whether the tap went through.
        return UserInput::tap(app.window(), app.item(name));
    }

    // The tabs, a control of the home screen and the tutor's field answer.
    static void checkTheAppAnswers(AppHarness &app)
    {
        // Each tab switch is awaited with QTRY, which spins the event loop until the selection
        // changes.
        QVERIFY(tapItem(app, QStringLiteral("tab-history")));
        QTRY_COMPARE(app.navigation()->selectedTab(), Tab::history);
        QVERIFY(tapItem(app, QStringLiteral("tab-type")));
        QTRY_COMPARE(app.navigation()->selectedTab(), Tab::type);
        // The tutor is reached through the type screen's tutorButton rather than its tab, so a
        // control inside a screen is also shown to take taps.
        QQuickItem *tutorButton = nullptr;
        QTRY_VERIFY((tutorButton = app.item(QStringLiteral("tutorButton"))) && tutorButton->isVisible());
        QVERIFY(UserInput::tap(app.window(), tutorButton));
        QTRY_COMPARE(app.navigation()->selectedTab(), Tab::tutor);
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = ItemTree::shownNamed(app.screen(QStringLiteral("tutorHost")), QStringLiteral("inputField"))));
        // If the field already has focus, the focus check below would prove nothing, so a tap on
        // the conversation scroller takes focus away first.
        if (field->hasActiveFocus()) {
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(app.screen(QStringLiteral("tutorHost")),
                                                                      QStringLiteral("conversationScroller"))));
            QTRY_VERIFY(!field->hasActiveFocus());
        }
        QVERIFY(UserInput::tap(app.window(), field));
        QTRY_VERIFY(field->hasActiveFocus());
    }

    static MessagesViewModel *messagesOf(QQuickItem *chat)
    {
        // Reads the chat item's messagesViewModel property; a null chat, or a property holding
        // something else, gives null.
        return chat ? chat->property("messagesViewModel").value<MessagesViewModel *>() : nullptr;
    }

    // Types the question into the chat and sends it; waits for the answer.
    static bool ask(AppHarness &app, QQuickItem *chat, const QString &question)
    {
        MessagesViewModel *messages = messagesOf(chat);
        // Waits for at least one message before tapping the field, so the chat has loaded. A
        // missing model or an empty chat after five seconds returns false.
        if (!messages || !QTest::qWaitFor([messages] { return messages->messages()->count() > 0; }, 5000))
            return false;
        if (!UserInput::tap(app.window(), ItemTree::shownNamed(chat, QStringLiteral("inputField"))))
            return false;
        UserInput::type(app.window(), question);
        if (!UserInput::tap(app.window(), ItemTree::shownNamed(chat, QStringLiteral("sendButton"))))
            return false;
        // Done when no answer is pending and the last row is the assistant's. The earlier wait
        // guarantees that there are rows to read.
        return QTest::qWaitFor([messages] {
            return !messages->isWaitingAnswer() && messages->messages()->rows().constLast().kind() == Message::Kind::assistant;
        }, 10000);
    }

    // The tutor tab with one answer and its title: its new-chat button shows in the bar.
    static QQuickItem *answeredTutor(AppHarness &app, const QString &answer = QStringLiteral("An answer."))
    {
        // Set before launch, so every reply the fake cloud function sends carries `answer` unless
        // a road sets another.
        app.cloudFunction().setDefaultReply(FakeReply::answer(answer));
        // Returns null at the first failed step: launch, tab tap, question or title request.
        if (!app.launchToTabs() || !tapItem(app, QStringLiteral("tab-tutor")))
            return nullptr;
        QQuickItem *tutor = app.screen(QStringLiteral("tutorHost"));
        if (!ask(app, tutor, QStringLiteral("Why is the sky blue?")))
            return nullptr;
        // The first answer asks for the conversation's title: the wire is quiet once it has.
        if (!app.cloudFunction().waitForRequests(2))
            return nullptr;
        // The tutor is returned only once newChatButton shows, within five seconds.
        QQuickItem *newChat = ItemTree::named(tutor, QStringLiteral("newChatButton"));
        return newChat && QTest::qWaitFor([newChat] { return newChat->isVisible(); }, 5000) ? tutor : nullptr;
    }

    // The chat's camera cover: it lies on the window, over everything.
    static QQuickItem *coverOf(QQuickItem *chat)
    {
        // Searches the chat's QObject descendants by name and returns null if there is none.
        return chat->findChild<QQuickItem *>(QStringLiteral("attachmentCover"));
    }

    static QQuickItem *openCamera(AppHarness &app, QQuickItem *chat)
    {
        // Taps the chat's attachment button, then waits up to five seconds for the cover's
        // "screen" property to hold an item, which is returned as the camera. Any failed step
        // gives null.
        if (!UserInput::tap(app.window(), ItemTree::shownNamed(chat, QStringLiteral("attachmentButton"))))
            return nullptr;
        QQuickItem *cover = coverOf(chat);
        if (!cover)
            return nullptr;
        QQuickItem *camera = nullptr;
        return QTest::qWaitFor([&] { return (camera = cover->property("screen").value<QQuickItem *>()) != nullptr; }, 5000)
            ? camera : nullptr;
    }

    // The camera closed, and its cover no longer keeps the presses of a
    // double tap's second tap from the chat beneath.
    static bool cameraGone(QQuickItem *chat)
    {
        // Both conditions must hold in the same poll within five seconds: the frame model no
        // longer presents the attachment, and the cover no longer blocks presses.
        return QTest::qWaitFor([chat] {
            return !chat->findChild<ChatFrameViewModel *>()->isAttachmentPresented()
                && !coverOf(chat)->property("blocksPresses").toBool();
        }, 5000);
    }

    // The scan tab's permission card, opened by its hint with the camera
    // refused; returns its layer once it has risen, or null.
    static QQuickItem *openPermissionCard(AppHarness &app)
    {
        // The scripted camera refuses access before launch, so the scan tab comes up without it
        // and shows its hint.
        app.camera().script().authorization = CameraAuthorization::denied;
        if (!app.launchToTabs() || !tapItem(app, QStringLiteral("tab-scan")))
            return nullptr;
        QQuickItem *scan = app.screen(QStringLiteral("scanHost"));
        QQuickItem *hint = nullptr;
        // The hint must both exist and be visible before it is tapped; null if it never shows or
        // the tap fails.
        if (!QTest::qWaitFor([&] { return (hint = ItemTree::named(scan, QStringLiteral("hint"))) && hint->isVisible(); }, 5000)
            || !UserInput::tap(app.window(), hint))
            return nullptr;
        QQuickItem *layer = app.item(QStringLiteral("permissionLayer"));
        // The layer is looked up before the card screen exists. The wait then needs both the card
        // screen and the layer's progress at 1.0.
        return QTest::qWaitFor([&] { return app.screen(QStringLiteral("permissionCard"))
                                            && layer->property("progress").toReal() == 1.0; }, 5000)
            ? layer : nullptr;
    }

    // The answered tutor's camera (set in `camera`), opened with the camera
    // refused, and its permission card opened by the hint; returns the
    // card's layer once it has risen, or null.
    static QQuickItem *openAttachmentPermissionCard(AppHarness &app, QQuickItem *&camera)
    {
        // Refuses the camera before answeredTutor launches the app.
        app.camera().script().authorization = CameraAuthorization::denied;
        QQuickItem *tutor = answeredTutor(app);
        // Set through the reference before the hint steps run, so if a later step fails the caller
        // still holds the camera when it had opened.
        camera = tutor ? openCamera(app, tutor) : nullptr;
        QQuickItem *hint = nullptr;
        if (!camera
            || !QTest::qWaitFor([&] { return (hint = ItemTree::named(camera, QStringLiteral("hint"))) && hint->isVisible(); }, 5000)
            || !UserInput::tap(app.window(), hint))
            return nullptr;
        // This card's layer is found inside the camera item, while the scan tab's permission layer
        // is found by name across the app.
        QQuickItem *layer = ItemTree::named(camera, QStringLiteral("cameraPermissionOverlay"));
        return layer && QTest::qWaitFor([layer] { return layer->property("progress").toReal() == 1.0; }, 5000) ? layer : nullptr;
    }

    // A settings sheet opened from its row and closed by a quick double tap
    // on its close button: it closes once, with one haptic, and goes.
    static void doubleTapSettingsSheetClose(AppHarness &app, const char *row, const QString &sheetName,
                                            const QString &button)
    {
        // A row that could not be reached or tapped fails the road here, before any sheet is
        // expected.
        QVERIFY(openSettingsRow(app, row));
        QQuickItem *sheet = app.item(sheetName);
        QVERIFY(sheetOpen(app, sheet));
        // Haptics are counted as entries of haptics.jsonl. Exactly one more after the double tap
        // shows that the close acted once.
        const qsizetype hapticsBefore = haptics(app);
        CHECKED(doubleTap(app, sheet, ItemTree::shownNamed(sheet, button)));
        // The sheet's screen must be gone within ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!app.screen(sheetName), 10000);
        QCOMPARE(haptics(app), hapticsBefore + 1);
    }

    static QObject *dialogOf(QQuickItem *chat, const char *name)
    {
        // Searches QObject descendants, not only items, by object name, and returns null when none
        // is found.
        return chat->findChild<QObject *>(QLatin1String(name));
    }

    // Opens a confirmation dialog by `open` and taps Cancel, which leaves the
    // chat as it was, text and all; then opens it again and taps the action.
    static void cancelThenConfirm(AppHarness &app, QQuickItem *chat, const char *name, const std::function<void()> &open)
    {
        // The action may end the chat, and the dialog with it.
        const QPointer<QObject> dialog = dialogOf(chat, name);
        QVERIFY(dialog);
        // The frame's input text and its end and restart signals show whether Cancel left the chat
        // as it was.
        auto *frame = chat->findChild<ChatFrameViewModel *>();
        const QString typed = frame->inputText();
        QSignalSpy ended(frame, &ChatFrameViewModel::dismissRequested);
        QSignalSpy restarted(frame, &ChatFrameViewModel::newTutorRequested);
        // Cancel goes first, because after the action the chat, and the dialog with it, may be
        // deleted; the QPointer dialog then reads null.
        for (const char *button : {"dialogCancel", "dialogAction"}) {
            open();
            QTRY_VERIFY(dialog->property("opened").toBool());
            // Beneath::control makes each button be tapped where a control of the chat lies under
            // it.
            CHECKED(tapControl(app, dialog, dialog->findChild<QQuickItem *>(QLatin1String(button)), Beneath::control));
            // Either the dialog has been deleted or it is hidden.
            QTRY_VERIFY(!dialog || !dialog->property("visible").toBool());
            // The chat is compared only after Cancel; after the action it may have ended or
            // restarted.
            if (qstrcmp(button, "dialogCancel") == 0) {
                QCOMPARE(ended.count() + restarted.count(), 0);
                QCOMPARE(frame->inputText(), typed);
            }
        }
    }

    static QQuickItem *openScanTab(AppHarness &app)
    {
        // Launches to the tabs and taps the scan tab; null if either fails.
        if (!app.launchToTabs() || !tapItem(app, QStringLiteral("tab-scan")))
            return nullptr;
        QQuickItem *scan = app.screen(QStringLiteral("scanHost"));
        auto *screen = scan ? scan->findChild<ScanScreen *>(QStringLiteral("scanScreen")) : nullptr;
        // Returns the scan host once its ScanScreen reports the shutter enabled within five
        // seconds; null otherwise.
        return screen && QTest::qWaitFor([screen] { return screen->shutterEnabled(); }, 5000) ? scan : nullptr;
    }

    // The settings tab scrolled to the row.
    static QQuickItem *reachSettingsRow(AppHarness &app, const char *row)
    {
        if (!app.launchToTabs() || !tapItem(app, QStringLiteral("tab-settings")))
            return nullptr;
        QQuickItem *item = app.item(QString::fromLatin1(row));
        QQuickItem *form = app.item(QStringLiteral("settingsForm"));
        // Null when the row, the form or the scroll fails. The row is returned untapped, so sheet
        // roads can pass it to tapOpen as the opener.
        if (!item || !form || !UserInput::scrollIntoView(app.window(), form, item, app.window()->height() - 80))
            return nullptr;
        return item;
    }

    static QQuickItem *openSettingsRow(AppHarness &app, const char *row)
    {
        QQuickItem *item = reachSettingsRow(app, row);
        // The tap's result is not checked; callers verify the sheet or alert that must follow.
        if (item)
            UserInput::tap(app.window(), item);
        return item;
    }

    // Opens a sheet of the settings screen by its row, then closes it by its close button.
    static void settingsSheet(AppHarness &app, const char *row, const QString &sheetName, const QString &closeName)
    {
        QVERIFY(openSettingsRow(app, row));
        QQuickItem *sheet = app.item(sheetName);
        QVERIFY(sheetOpen(app, sheet));
        // The close button goes through tapControl, so nothing outside the sheet may react, and
        // then the sheet's screen must be gone within ten seconds.
        CHECKED(tapControl(app, sheet, ItemTree::shownNamed(sheet, closeName)));
        QTRY_VERIFY_WITH_TIMEOUT(!app.screen(sheetName), 10000);
    }

    // Opens a chat sheet of the history tab by tapping `trigger`, then closes it by the chat's close button.
    static void historySheet(AppHarness &app, const QString &trigger, const QString &sheetName)
    {
        QVERIFY(app.launchToTabs());
        QVERIFY(tapItem(app, QStringLiteral("tab-history")));
        QQuickItem *item = nullptr;
        // The trigger must exist and be visible before the tap; the empty history's askButton and
        // a stored row both arrive after the tab loads.
        QTRY_VERIFY((item = app.item(trigger)) && item->isVisible());
        QVERIFY(UserInput::tap(app.window(), item));
        QQuickItem *sheet = app.item(sheetName);
        QVERIFY(sheetOpen(app, sheet));
        // The close button is looked up in the sheet's screen, while tapControl treats the sheet
        // item as the overlay.
        CHECKED(tapControl(app, sheet, ItemTree::shownNamed(app.screen(sheetName), QStringLiteral("closeButton"))));
        QTRY_VERIFY_WITH_TIMEOUT(!app.screen(sheetName), 10000);
    }

    static qsizetype haptics(const AppHarness &app)
    {
        // Tests compare this count before and after an action to count the haptics it played.
        return app.records().read(QStringLiteral("haptics.jsonl")).size();
    }

    static HistoryViewModel *historyOf(AppHarness &app)
    {
        QQuickItem *history = app.screen(QStringLiteral("historyHost"));
        // Null when the history host is not loaded or has no view model of that type.
        return history ? history->property("viewModel").value<HistoryViewModel *>() : nullptr;
    }

    // Two stored chats of two kinds, shown on the history tab with its filter menu.
    static void openHistoryOfTwoKinds(AppHarness &app)
    {
        DataStore &store = app.delegate().dependencies().dataStore();
        // c1 gets the current time and c2 a time sixty seconds earlier. Their kinds differ (maths
        // and essay), so a road can tell which chat opened by its title.
        QVERIFY(storeConversation(store, {QStringLiteral("c1"), QDateTime::currentDateTime(), QStringLiteral("Fractions"),
                                          ConversationStorageModel::PromptType::maths}));
        QVERIFY(storeConversation(store, {QStringLiteral("c2"), QDateTime::currentDateTime().addSecs(-60),
                                          QStringLiteral("Rivers"), ConversationStorageModel::PromptType::essay}));
        QVERIFY(app.launchToTabs());
        QVERIFY(tapItem(app, QStringLiteral("tab-history")));
        QQuickItem *button = nullptr;
        QTRY_VERIFY((button = app.item(QStringLiteral("filterMenuButton"))) && button->isVisible());
        // Both rows must show before the road goes on.
        QTRY_VERIFY(app.item(QStringLiteral("historyRow-c1")) && app.item(QStringLiteral("historyRow-c2")));
    }

    static QObject *openFilterMenu(AppHarness &app)
    {
        // The menu is found under the root view before the button is tapped; it is returned once
        // its "opened" property turns true within five seconds.
        QObject *menu = app.rootView()->findChild<QObject *>(QStringLiteral("filterMenu"));
        if (!menu || !UserInput::tap(app.window(), app.item(QStringLiteral("filterMenuButton"))))
            return nullptr;
        return QTest::qWaitFor([menu] { return menu->property("opened").toBool(); }, 5000) ? menu : nullptr;
    }

    static bool sheetPresented(AppHarness &app, const QString &name)
    {
        QQuickItem *sheet = app.item(name);
        // False for a missing sheet; otherwise its "presented" flag, which presentedSheet treats
        // as open or opening.
        return sheet && sheet->property("presented").toBool();
    }

    // A point of the item, `across` of its width in from its left edge.
    static QPoint pointOf(const QQuickItem *item, qreal across)
    {
        // A tap point at half the item's height; for example across 0.15 on a row 400 wide lands
        // at x = 60 inside the row.
        return item->mapToScene(QPointF(item->width() * across, item->height() / 2)).toPoint();
    }

    // Opens the stored chat by its row and closes it by its close button: the
    // row beneath answers. A stored chat is titled by its kind.
    static void openAndCloseStoredChat(AppHarness &app, const QString &id, PromptType kind)
    {
        // The history_message_chosen count before the tap; opening the row must add exactly one.
        const int chosen = app.records().eventCount(QStringLiteral("history_message_chosen"));
        QVERIFY(tapItem(app, QStringLiteral("historyRow-") + id));
        QVERIFY(sheetOpen(app, app.item(QStringLiteral("readChatSheet"))));
        QCOMPARE(app.records().eventCount(QStringLiteral("history_message_chosen")), chosen + 1);
        QQuickItem *chat = app.screen(QStringLiteral("readChatSheet"));
        // QTRY waits for the stored chat's title to load and match its kind's title.
        QTRY_COMPARE(messagesOf(chat)->navigationTitle(), kind.title());
        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(chat, QStringLiteral("closeButton"))));
        // The sheet must close within ten seconds, leaving the history ready for the next step.
        QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("readChatSheet")), 10000);
    }

    // Swipes the row to the left until its Delete shows.
    static QObject *swipeOpen(AppHarness &app, const QString &id)
    {
        // Null when the row is not there.
        QQuickItem *row = app.item(QStringLiteral("historyRow-") + id);
        if (!row)
            return nullptr;
        const QPoint centre = UserInput::centreOf(row);
        // Drags 240 px to the left through the row's centre, from 120 px right of it to 120 px
        // left.
        UserInput::drag(app.window(), centre + QPoint(120, 0), centre - QPoint(120, 0));
        QObject *swipe = row->property("swipe").value<QObject *>();
        // The row's swipe object must report complete within three seconds; null otherwise.
        return QTest::qWaitFor([swipe] { return swipe->property("complete").toBool(); }, 3000) ? swipe : nullptr;
    }

    // Presses Escape as a desktop student does to close what is in front.
    static void escape(AppHarness &app)
    {
        // The key goes to the window; whatever has active focus in it receives Escape.
        QVERIFY2(UserInput::waitForDrawn(app.window()), "the window drew nothing");
        QTest::keyClick(app.window(), Qt::Key_Escape);
    }

    // Roads for overlayTakesItsTapsAndGivesTheAppBack. Each opens one overlay and taps its
    // controls through tapControl or CHECKED helpers; followRoad then checks the app answers. Keys
    // are the data row names.
    static QMap<QString, Road> roads()
    {
        QMap<QString, Road> all;

        all[QStringLiteral("what's new")] = [](AppHarness &app) {
            // Seeds the store so the what's-new sheet opens at launch, which sheetOpen below
            // requires.
            app.store().set(true, QStringLiteral("launchedBefore"));
            app.store().set(QStringLiteral("2.0.9"), QStringLiteral("whatsNewVersion"));
            QVERIFY(app.launch());
            QVERIFY(app.endSplash());
            QQuickItem *sheet = app.item(QStringLiteral("whatsNewSheet"));
            QVERIFY(sheetOpen(app, sheet));
            // Next, then Got it, each once the page has swung into place.
            for (int page = 0; page < 2; ++page) {
                // Each tap waits until the window stops moving, so it lands on the button where it
                // rests.
                QVERIFY(UserInput::waitForStill(app.window()));
                CHECKED(tapControl(app, sheet, app.item(QStringLiteral("whatsNewButton"))));
            }
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("whatsNewSheet")), 10000);
            // Closing the sheet stores the build's short version as the last one seen.
            QCOMPARE(app.store().object(QStringLiteral("whatsNewVersion")),
                     std::optional<KeyValueStore::Value>(QStringLiteral(VARLO_SHORT_VERSION)));
            // A task tile opens its chat again.
            QVERIFY(tapItem(app, QStringLiteral("tile_%1").arg(TypeViewModel::Essay)));
            // The Essay tile must open its chat sheet after what's new closes, showing the home
            // screen takes taps again.
            QVERIFY(sheetOpen(app, app.item(QStringLiteral("chatSheet"))));
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(app.screen(QStringLiteral("chatSheet")),
                                                                      QStringLiteral("closeButton"))));
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("chatSheet")), 10000);
        };

        all[QStringLiteral("onboarding end")] = [](AppHarness &app) {
            QVERIFY(app.launch());
            QVERIFY(app.endSplash());
            // Taps Continue at most eight times, stopping early once the root view model no longer
            // presents onboarding, so a stuck page cannot loop the road forever.
            for (int page = 0; page < 8 && app.viewModel()->shouldPresentOnboarding(); ++page) {
                QQuickItem *onboarding = nullptr;
                QTRY_VERIFY((onboarding = app.screen(QStringLiteral("onboardingHost"))));
                QVERIFY(UserInput::waitForStill(app.window()));
                CHECKED(tapControl(app, onboarding, ItemTree::shownNamed(onboarding, QStringLiteral("continueButton"))));
            }
            // Onboarding must end, and the type tab must then show.
            QTRY_VERIFY(!app.viewModel()->shouldPresentOnboarding());
            QTRY_VERIFY(app.item(QStringLiteral("tab-type")) && app.item(QStringLiteral("tab-type"))->isVisible());
        };

        all[QStringLiteral("chat sheet from home")] = [](AppHarness &app) {
            QVERIFY(app.launchToTabs());
            QVERIFY(tapItem(app, QStringLiteral("tile_%1").arg(TypeViewModel::Essay)));
            QQuickItem *sheet = app.item(QStringLiteral("chatSheet"));
            QVERIFY(sheetOpen(app, sheet));
            QQuickItem *chat = app.screen(QStringLiteral("chatSheet"));
            // Without text the send button does nothing, and neither does what lies beneath it.
            CHECKED(tapControl(app, sheet, ItemTree::shownNamed(chat, QStringLiteral("sendButton"))));
            // On an empty chat the close button ends it without a question; endChatSheet asks only
            // when text is unsent.
            CHECKED(tapControl(app, sheet, ItemTree::shownNamed(chat, QStringLiteral("closeButton"))));
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("chatSheet")), 10000);
        };

        all[QStringLiteral("chat sheet from the empty history")] = [](AppHarness &app) {
            // The empty history's askButton opens newChatSheet, which historySheet closes through
            // its close button.
            CHECKED(historySheet(app, QStringLiteral("askButton"), QStringLiteral("newChatSheet")));
        };

        all[QStringLiteral("scan chat sheet and its camera")] = [](AppHarness &app) {
            app.cloudFunction().setDefaultReply(FakeReply::answer(QStringLiteral("Seven.")));
            QQuickItem *scan = openScanTab(app);
            QVERIFY(scan);
            // A plain 300×400 image is queued as the next photo, encoded as JPEG with no second
            // value; the first shutter tap takes it.
            QImage photo(300, 400, QImage::Format_RGB32);
            photo.fill(Qt::darkGreen);
            app.camera().enqueuePhoto({ScriptedCameraBackend::jpeg(photo), std::nullopt});
            QVERIFY(UserInput::tap(app.window(), ItemTree::named(scan, QStringLiteral("shutterButton"))));
            // The cropping frame shows the photo was taken.
            QTRY_VERIFY(ItemTree::named(scan, QStringLiteral("croppingFrame"))->isVisible());
            // Waits past the double-click interval plus 50 ms, so the second shutter tap is not
            // read as a double click with the first.
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
            QVERIFY(UserInput::tap(app.window(), ItemTree::named(scan, QStringLiteral("shutterButton"))));
            QQuickItem *sheet = nullptr;
            // The second shutter tap must open the scan chat sheet.
            QTRY_VERIFY((sheet = app.item(QStringLiteral("scanChatSheet"))));
            QVERIFY(sheetOpen(app, sheet));
            QQuickItem *chat = app.screen(QStringLiteral("scanChatSheet"));
            // Waits for the photo's reply before opening the camera over the chat.
            QTRY_VERIFY_WITH_TIMEOUT(!messagesOf(chat)->isWaitingAnswer(), 10000);

            // The camera's close button lies over the chat's own.
            QQuickItem *camera = openCamera(app, chat);
            QVERIFY(camera);
            // The cover is the overlay here, since the camera screen is drawn on it over the whole
            // window.
            CHECKED(tapControl(app, coverOf(chat),
                       ItemTree::shownNamed(camera, QStringLiteral("cameraCloseButton"))));
            QVERIFY(cameraGone(chat));
            // After 400 ms the scan chat sheet must still be there; a tap that reached its close
            // button beneath would have ended it.
            QTest::qWait(400);
            QVERIFY(app.screen(QStringLiteral("scanChatSheet")));

            CHECKED(tapControl(app, sheet, ItemTree::shownNamed(chat, QStringLiteral("closeButton"))));
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("scanChatSheet")), 10000);
        };

        all[QStringLiteral("read-only chat")] = [](AppHarness &app) {
            // Stores one maths chat, so the history shows a row to open.
            QVERIFY(storeConversation(app.delegate().dependencies().dataStore(),
                                      {QStringLiteral("c1"), QDateTime::currentDateTime(), QStringLiteral("Fractions"),
                                       ConversationStorageModel::PromptType::maths}));
            CHECKED(historySheet(app, QStringLiteral("historyRow-c1"), QStringLiteral("readChatSheet")));
        };

        all[QStringLiteral("detailed answer")] = [](AppHarness &app) {
            QQuickItem *sheet = openDetailedAnswer(app);
            QVERIFY(sheet);
            // Copy is tapped before close, and neither may reach the chat beneath.
            CHECKED(tapControl(app, sheet, ItemTree::shownNamed(sheet, QStringLiteral("copyButton"))));
            CHECKED(tapControl(app, sheet, ItemTree::shownNamed(sheet, QStringLiteral("closeButton"))));
            // The detailed sheet's progress must fall to 0.
            QTRY_COMPARE(sheet->property("progress").toReal(), 0.0);
        };

        all[QStringLiteral("share sheet")] = [](AppHarness &app) {
            QQuickItem *tutor = answeredTutor(app, SampleAnswers::plainCard);
            QVERIFY(tutor);
            QQuickItem *card = nullptr;
            QTRY_VERIFY((card = ItemTree::shownNamed(tutor, QStringLiteral("answerCard"))));
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(card, QStringLiteral("shareButton"))));
            QQuickItem *sheet = nullptr;
            QTRY_VERIFY((sheet = ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("shareSheet"))));
            QVERIFY(sheetOpen(app, sheet));
            // A press on the dimming closes it, here over the chat's new-chat button.
            const QPoint overNewChat = UserInput::centreOf(ItemTree::named(tutor, QStringLiteral("newChatButton")));
            // With Beneath::control and an explicit `at`, tapControl checks that this point really
            // lies over a control beneath.
            CHECKED(tapControl(app, sheet, ItemTree::shownNamed(sheet, QStringLiteral("sheetDimming")), Beneath::control, overNewChat));
            QTRY_VERIFY(!ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("shareSheet")));
            // The new-chat dialog staying hidden shows that the press on the dimming did not reach
            // the new-chat button.
            QVERIFY(!dialogOf(app.screen(QStringLiteral("tutorHost")), "newChatDialog")->property("visible").toBool());
        };

        all[QStringLiteral("attachment camera")] = [](AppHarness &app) {
            QQuickItem *tutor = answeredTutor(app);
            QVERIFY(tutor);
            QQuickItem *camera = openCamera(app, tutor);
            QVERIFY(camera);
            // The row count before the camera closes; it must not change.
            const qsizetype rows = messagesOf(tutor)->messages()->count();
            // The camera's close button lies over the chat's new-chat button.
            CHECKED(tapControl(app, coverOf(tutor),
                       ItemTree::shownNamed(camera, QStringLiteral("cameraCloseButton")), Beneath::control));
            // The camera has to be fully gone, cover included, before the button beneath is
            // tapped.
            QVERIFY(cameraGone(tutor));
            QVERIFY(!dialogOf(app.screen(QStringLiteral("tutorHost")), "newChatDialog")->property("visible").toBool());
            // An unchanged row count shows the close tap added or removed no messages.
            QCOMPARE(messagesOf(tutor)->messages()->count(), rows);
            // The button beneath answers now.
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(tutor, QStringLiteral("newChatButton"))));
            QTRY_VERIFY(dialogOf(tutor, "newChatDialog")->property("opened").toBool());
            QVERIFY(UserInput::tap(app.window(), dialogOf(tutor, "newChatDialog")->findChild<QQuickItem *>("dialogCancel")));
            // Cancel closes the dialog, leaving the tutor as it was for checkTheAppAnswers.
            QTRY_VERIFY(!dialogOf(tutor, "newChatDialog")->property("visible").toBool());
        };

        all[QStringLiteral("permission card")] = [](AppHarness &app) {
            QQuickItem *layer = openPermissionCard(app);
            QVERIFY(layer);
            QQuickItem *card = app.screen(QStringLiteral("permissionCard"));
            CHECKED(tapControl(app, layer, ItemTree::named(card, QStringLiteral("permissionSettingsButton"))));
            // One record in app-settings.jsonl shows the settings button acted exactly once.
            QCOMPARE(app.records().read(QStringLiteral("app-settings.jsonl")).size(), 1);
            CHECKED(tapControl(app, layer, ItemTree::named(card, QStringLiteral("permissionCloseButton"))));
            // The close button must end the card's screen within ten seconds.
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("permissionCard")), 10000);
        };

        all[QStringLiteral("attachment camera's permission card")] = [](AppHarness &app) {
            QQuickItem *camera = nullptr;
            QQuickItem *layer = openAttachmentPermissionCard(app, camera);
            QVERIFY(layer);
            QQuickItem *tutor = app.screen(QStringLiteral("tutorHost"));
            // Both card buttons lie in the camera's permission layer, so that layer is the overlay
            // for each tap.
            CHECKED(tapControl(app, layer, ItemTree::shownNamed(layer, QStringLiteral("permissionSettingsButton"))));
            CHECKED(tapControl(app, layer, ItemTree::shownNamed(layer, QStringLiteral("permissionCloseButton"))));
            // The camera's flag is checked without waiting, while the layer's hiding is awaited
            // with QTRY.
            QVERIFY(!camera->property("isCameraPermissionPresented").toBool());
            QTRY_VERIFY(!layer->isVisible());
            // The camera itself then closes through its close button over the chat's controls.
            CHECKED(tapControl(app, coverOf(tutor),
                       ItemTree::shownNamed(camera, QStringLiteral("cameraCloseButton")), Beneath::control));
            QVERIFY(cameraGone(tutor));
        };

        all[QStringLiteral("rating prompt")] = [](AppHarness &app) {
            QQuickItem *tutor = answeredTutor(app);
            QVERIFY(tutor);
            // The second question sent asks for a rating.
            QVERIFY(ask(app, tutor, QStringLiteral("And at sunset?")));
            QQuickItem *layer = ItemTree::named(tutor, QStringLiteral("ratingLayer"));
            QTRY_VERIFY(layer->isVisible());
            // The prompt is tapped only once its layer sits at y 0.
            QTRY_COMPARE(layer->y(), 0.0);
            QQuickItem *prompt = ItemTree::named(layer, QStringLiteral("ratingPrompt"));
            CHECKED(tapControl(app, layer, ItemTree::shownNamed(prompt, QStringLiteral("closeButton"))));
            QTRY_VERIFY(!layer->isVisible());
            // The close tap must not have opened the new-chat dialog beneath.
            QVERIFY(!dialogOf(app.screen(QStringLiteral("tutorHost")), "newChatDialog")->property("visible").toBool());
        };

        all[QStringLiteral("end-chat dialog")] = [](AppHarness &app) {
            QVERIFY(app.launchToTabs());
            QVERIFY(tapItem(app, QStringLiteral("tile_%1").arg(TypeViewModel::Essay)));
            QVERIFY(sheetOpen(app, app.item(QStringLiteral("chatSheet"))));
            QQuickItem *chat = app.screen(QStringLiteral("chatSheet"));
            // Typed text makes the close button ask before it ends the chat.
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(chat, QStringLiteral("inputField"))));
            UserInput::type(app.window(), QStringLiteral("Rivers"));
            CHECKED(cancelThenConfirm(app, chat, "endChatDialog", [&] {
                QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(chat, QStringLiteral("closeButton"))));
            }));
            // After the action the chat sheet must be gone within ten seconds.
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("chatSheet")), 10000);
        };

        all[QStringLiteral("new-chat dialog")] = [](AppHarness &app) {
            QQuickItem *tutor = answeredTutor(app);
            QVERIFY(tutor);
            // A QPointer that turns null when the answered tutor screen is deleted, which the
            // action must cause; a new tutorHost must then appear.
            const QPointer<QQuickItem> first = tutor;
            CHECKED(cancelThenConfirm(app, tutor, "newChatDialog", [&] {
                QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(tutor, QStringLiteral("newChatButton"))));
            }));
            QTRY_VERIFY(!first);
            QTRY_VERIFY(app.screen(QStringLiteral("tutorHost")));
        };

        all[QStringLiteral("mail composer")] = [](AppHarness &app) {
            // MailClientSetting sets, for this scope, whether a mail client is available; with
            // one, the feedback row opens the composer sheet.
            const MailClientSetting mailClient(true);
            CHECKED(settingsSheet(app, "feedbackRow", QStringLiteral("supportMailSheet"), QStringLiteral("cancelButton")));
            // No mail.jsonl record: cancelling handed nothing to the mail client.
            QCOMPARE(app.records().read(QStringLiteral("mail.jsonl")).size(), 0);
        };

        all[QStringLiteral("no-mail alert")] = [](AppHarness &app) {
            // Without a mail client the feedback row shows the no-mail alert instead of a sheet.
            const MailClientSetting noMailClient(false);
            QVERIFY(openSettingsRow(app, "feedbackRow"));
            QObject *alert = nullptr;
            // The alert lives in a loader named noMailAlert, whose "item" property holds the alert
            // while it is loaded.
            QTRY_VERIFY((alert = app.item(QStringLiteral("noMailAlert"))->property("item").value<QObject *>()));
            QQuickItem *ok = nullptr;
            // OK is found by its text inside the item the alert draws in.
            QTRY_VERIFY((ok = shownTitled(overlayItemOf(alert), QStringLiteral("OK"))));
            QTRY_VERIFY(alert->property("opened").toBool());
            CHECKED(tapControl(app, alert, ok));
            // The loader dropping its item shows the alert was dismissed.
            QTRY_VERIFY(!app.item(QStringLiteral("noMailAlert"))->property("item").value<QObject *>());
        };

        all[QStringLiteral("why page")] = [](AppHarness &app) {
            // The why page and the open-source notice share settingsSheet, differing only in row,
            // sheet and close button names.
            CHECKED(settingsSheet(app, "whyRow", QStringLiteral("whyVarloSheet"), QStringLiteral("whyCloseButton")));
        };

        all[QStringLiteral("open-source notice")] = [](AppHarness &app) {
            CHECKED(settingsSheet(app, "packagesRow", QStringLiteral("packagesSheet"), QStringLiteral("packagesCloseButton")));
        };

        all[QStringLiteral("photo library")] = [](AppHarness &app) {
            QQuickItem *scan = openScanTab(app);
            QVERIFY(scan);
            // The library button must open the photo library sheet, found by name anywhere in the
            // window.
            QVERIFY(UserInput::tap(app.window(), ItemTree::named(scan, QStringLiteral("libraryButton"))));
            QQuickItem *sheet = nullptr;
            QTRY_VERIFY((sheet = ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("photoLibrarySheet"))));
            QVERIFY(sheetOpen(app, sheet));
            CHECKED(tapControl(app, sheet, ItemTree::shownNamed(sheet, QStringLiteral("photoLibraryCancelButton"))));
            QTRY_VERIFY(!ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("photoLibrarySheet")));
        };

        all[QStringLiteral("web page")] = [](AppHarness &app) {
            QVERIFY(openSettingsRow(app, "termsRow"));
            // The terms row must leave termsCover inactive and log one record in
            // share_sheet.jsonl. Nothing inside is tapped, so this road only checks what the row
            // produced.
            QTRY_VERIFY(!app.item(QStringLiteral("termsCover"))->property("active").toBool());
            QTRY_COMPARE(app.records().read(QStringLiteral("share_sheet.jsonl")).size(), 1);
        };

        return all;
    }

    // Opens the sheet by its road and presses Escape: the sheet falls as its
    // way out lets it, and nothing more is sent or shared.
    static void escapeClosesSheet(AppHarness &app, const QString &road)
    {
        // Uses the sheet road of the same name, so the key must also exist in sheetRoads. Requests
        // and shares are counted before the key so they can be compared after.
        QQuickItem *sheet = openSheet(app, sheetRoads().value(road));
        QVERIFY(sheet);
        const qsizetype requests = app.cloudFunction().requests().size();
        const qsizetype shared = app.records().read(QStringLiteral("share_sheet.jsonl")).size();
        escape(app);
        QTRY_COMPARE(sheet->property("progress").toReal(), 0.0);
        // A 300 ms wait lets late effects of the key show before the counts are compared.
        QTest::qWait(300);
        QCOMPARE(app.cloudFunction().requests().size(), requests);
        QCOMPARE(app.records().read(QStringLiteral("share_sheet.jsonl")).size(), shared);
    }

    // Each road opens an overlay, presses Escape and checks that it did what
    // the overlay's close or dismiss control does.
    static QMap<QString, Road> escapeRoads()
    {
        // Roads for escapeDoesWhatTheOverlaysWayOutDoes. Each road opens an overlay, presses
        // Escape and checks the effect of that overlay's way out; keys are the row names.
        QMap<QString, Road> all;

        for (const char *road : {"new chat from history", "settings share sheet"}) {
            // Captures the road's string literal by pointer; string literals last for the whole
            // program.
            all[QString::fromLatin1(road)] = [road](AppHarness &app) {
                CHECKED(escapeClosesSheet(app, QString::fromLatin1(road)));
            };
        }

        all[QStringLiteral("detailed answer's share sheet")] = [](AppHarness &app) {
            CHECKED(escapeClosesSheet(app, QStringLiteral("detailed answer's share sheet")));
            // Only the share sheet in front closes.
            QQuickItem *detailed = presentedSheet(app, QStringLiteral("detailedSheet"));
            QVERIFY(detailed);
            // After the first Escape the detailed sheet still rests fully open, and a second
            // Escape closes it too.
            QCOMPARE(detailed->property("progress").toReal(), 1.0);
            escape(app);
            QTRY_COMPARE(detailed->property("progress").toReal(), 0.0);
        };

        all[QStringLiteral("tile chat")] = [](AppHarness &app) {
            QVERIFY(app.launchToTabs());
            QVERIFY(tapItem(app, QStringLiteral("tile_%1").arg(TypeViewModel::Essay)));
            QVERIFY(sheetOpen(app, app.item(QStringLiteral("chatSheet"))));
            const qsizetype hapticsBefore = haptics(app);
            escape(app);
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("chatSheet")), 10000);
            // Escape clears the selected prompt name, as the close button does.
            QCOMPARE(app.navigation()->selectedPromptName(), QString());
            // As its close button: one selection haptic.
            QCOMPARE(haptics(app), hapticsBefore + 1);
            // Nothing reached the cloud function.
            QVERIFY(app.cloudFunction().requests().isEmpty());
        };

        all[QStringLiteral("tile chat with typed text")] = [](AppHarness &app) {
            QVERIFY(app.launchToTabs());
            QVERIFY(tapItem(app, QStringLiteral("tile_%1").arg(TypeViewModel::Essay)));
            QVERIFY(sheetOpen(app, app.item(QStringLiteral("chatSheet"))));
            QQuickItem *chat = app.screen(QStringLiteral("chatSheet"));
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(chat, QStringLiteral("inputField"))));
            UserInput::type(app.window(), QStringLiteral("Rivers"));
            // The close button asks first, and so does Escape.
            escape(app);
            QObject *dialog = dialogOf(chat, "endChatDialog");
            QTRY_VERIFY(dialog->property("opened").toBool());
            // While the question shows, the chat sheet stays presented.
            QVERIFY(sheetPresented(app, QStringLiteral("chatSheet")));
            // Escape on the question is its Cancel: the chat stays, text and all.
            escape(app);
            QTRY_VERIFY(!dialog->property("visible").toBool());
            QTest::qWait(300);
            // The same item, so the chat was not rebuilt.
            QVERIFY(app.screen(QStringLiteral("chatSheet")) == chat);
            QCOMPARE(chat->findChild<ChatFrameViewModel *>()->inputText(), QStringLiteral("Rivers"));
            // The third Escape opens the question again, and its action then ends the chat.
            escape(app);
            QTRY_VERIFY(dialog->property("opened").toBool());
            QVERIFY(UserInput::tap(app.window(), dialog->findChild<QQuickItem *>(QStringLiteral("dialogAction"))));
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("chatSheet")), 10000);
            QVERIFY(app.cloudFunction().requests().isEmpty());
        };

        all[QStringLiteral("stored chat")] = [](AppHarness &app) {
            CHECKED(openHistoryOfTwoKinds(app));
            QVERIFY(tapItem(app, QStringLiteral("historyRow-c1")));
            QVERIFY(sheetOpen(app, app.item(QStringLiteral("readChatSheet"))));
            escape(app);
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("readChatSheet")), 10000);
            // c2's row still opens its essay chat, showing the Escape left the list working.
            CHECKED(openAndCloseStoredChat(app, QStringLiteral("c2"), PromptType::essay));
        };

        all[QStringLiteral("detailed answer")] = [](AppHarness &app) {
            QQuickItem *sheet = openDetailedAnswer(app);
            QVERIFY(sheet);
            const qsizetype requests = app.cloudFunction().requests().size();
            escape(app);
            QTRY_COMPARE(sheet->property("progress").toReal(), 0.0);
            QTest::qWait(300);
            // The request count is unchanged 300 ms after the sheet has fallen.
            QCOMPARE(app.cloudFunction().requests().size(), requests);
        };

        all[QStringLiteral("share sheet")] = [](AppHarness &app) {
            QQuickItem *tutor = answeredTutor(app, SampleAnswers::plainCard);
            QVERIFY(tutor);
            QQuickItem *card = nullptr;
            QTRY_VERIFY((card = ItemTree::shownNamed(tutor, QStringLiteral("answerCard"))));
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(card, QStringLiteral("shareButton"))));
            QQuickItem *sheet = nullptr;
            QTRY_VERIFY((sheet = ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("shareSheet"))));
            QVERIFY(sheetOpen(app, sheet));
            const qsizetype shared = app.records().read(QStringLiteral("share_sheet.jsonl")).size();
            escape(app);
            QTRY_VERIFY(!ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("shareSheet")));
            // No share record was written.
            QCOMPARE(app.records().read(QStringLiteral("share_sheet.jsonl")).size(), shared);
            QVERIFY(!dialogOf(app.screen(QStringLiteral("tutorHost")), "newChatDialog")->property("visible").toBool());
        };

        all[QStringLiteral("new-chat dialog")] = [](AppHarness &app) {
            QQuickItem *tutor = answeredTutor(app);
            QVERIFY(tutor);
            const QPointer<QQuickItem> chat = tutor;
            const qsizetype rows = messagesOf(tutor)->messages()->count();
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(tutor, QStringLiteral("newChatButton"))));
            QObject *dialog = dialogOf(tutor, "newChatDialog");
            QTRY_VERIFY(dialog->property("opened").toBool());
            escape(app);
            QTRY_VERIFY(!dialog->property("visible").toBool());
            QTest::qWait(300);
            // Same screen, and still alive: Escape cancelled the question rather than starting a
            // new chat.
            QVERIFY(chat && app.screen(QStringLiteral("tutorHost")) == chat);
            QCOMPARE(messagesOf(chat)->messages()->count(), rows);
        };

        all[QStringLiteral("no-mail alert")] = [](AppHarness &app) {
            const MailClientSetting noMailClient(false);
            QVERIFY(openSettingsRow(app, "feedbackRow"));
            QQuickItem *loader = app.item(QStringLiteral("noMailAlert"));
            QObject *alert = nullptr;
            QTRY_VERIFY((alert = loader->property("item").value<QObject *>()) && alert->property("opened").toBool());
            escape(app);
            QTRY_VERIFY(!loader->property("item").value<QObject *>());
            // No mail.jsonl record: the alert's dismissal sent nothing.
            QCOMPARE(app.records().read(QStringLiteral("mail.jsonl")).size(), 0);
        };

        all[QStringLiteral("mail composer")] = [](AppHarness &app) {
            const MailClientSetting mailClient(true);
            QVERIFY(openSettingsRow(app, "feedbackRow"));
            QVERIFY(sheetOpen(app, app.item(QStringLiteral("supportMailSheet"))));
            escape(app);
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("supportMailSheet")), 10000);
            // Cancelled: nothing handed to the mail client.
            QCOMPARE(app.records().read(QStringLiteral("mail.jsonl")).size(), 0);
        };

        all[QStringLiteral("why page")] = [](AppHarness &app) {
            QVERIFY(openSettingsRow(app, "whyRow"));
            QVERIFY(sheetOpen(app, app.item(QStringLiteral("whyVarloSheet"))));
            escape(app);
            // The why page and the open-source notice close by Escape alone, like their close
            // buttons.
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("whyVarloSheet")), 10000);
        };

        all[QStringLiteral("open-source notice")] = [](AppHarness &app) {
            QVERIFY(openSettingsRow(app, "packagesRow"));
            QVERIFY(sheetOpen(app, app.item(QStringLiteral("packagesSheet"))));
            escape(app);
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("packagesSheet")), 10000);
        };

        all[QStringLiteral("photo library")] = [](AppHarness &app) {
            QQuickItem *scan = openScanTab(app);
            QVERIFY(scan);
            QVERIFY(UserInput::tap(app.window(), ItemTree::named(scan, QStringLiteral("libraryButton"))));
            QQuickItem *sheet = nullptr;
            QTRY_VERIFY((sheet = ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("photoLibrarySheet"))));
            QVERIFY(sheetOpen(app, sheet));
            escape(app);
            QTRY_VERIFY(!ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("photoLibrarySheet")));
            // Nothing picked: no chat opens for a photo.
            QTest::qWait(300);
            // Either no scan chat sheet item exists or it is not presented.
            QVERIFY(!app.item(QStringLiteral("scanChatSheet")) || !sheetPresented(app, QStringLiteral("scanChatSheet")));
            QVERIFY(app.cloudFunction().requests().isEmpty());
        };

        all[QStringLiteral("what's new, which ignores it")] = [](AppHarness &app) {
            app.store().set(true, QStringLiteral("launchedBefore"));
            app.store().set(QStringLiteral("2.0.9"), QStringLiteral("whatsNewVersion"));
            QVERIFY(app.launch());
            QVERIFY(app.endSplash());
            QQuickItem *sheet = app.item(QStringLiteral("whatsNewSheet"));
            QVERIFY(sheetOpen(app, sheet));
            escape(app);
            QTest::qWait(400);
            // After 400 ms the sheet still rests fully open and the root view model still presents
            // it, while the stored version keeps its seeded value.
            QCOMPARE(sheet->property("progress").toReal(), 1.0);
            QVERIFY(app.viewModel()->isWhatsNewPresented());
            QCOMPARE(app.store().object(QStringLiteral("whatsNewVersion")),
                     std::optional<KeyValueStore::Value>(QStringLiteral("2.0.9")));
            // It still closes through its two buttons, Next and then Got it.
            for (int page = 0; page < 2; ++page) {
                QVERIFY(UserInput::waitForStill(app.window()));
                QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("whatsNewButton"))));
            }
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("whatsNewSheet")), 10000);
        };

        all[QStringLiteral("attachment camera")] = [](AppHarness &app) {
            QQuickItem *tutor = answeredTutor(app);
            QVERIFY(tutor);
            QVERIFY(openCamera(app, tutor));
            const qsizetype requests = app.cloudFunction().requests().size();
            escape(app);
            QVERIFY(cameraGone(tutor));
            QTest::qWait(300);
            // The new-chat dialog stays hidden, and the request count is unchanged.
            QVERIFY(!dialogOf(app.screen(QStringLiteral("tutorHost")), "newChatDialog")->property("visible").toBool());
            QCOMPARE(app.cloudFunction().requests().size(), requests);
        };

        all[QStringLiteral("camera's permission card, then the camera")] = [](AppHarness &app) {
            QQuickItem *camera = nullptr;
            QQuickItem *layer = openAttachmentPermissionCard(app, camera);
            QVERIFY(layer);
            QQuickItem *tutor = app.screen(QStringLiteral("tutorHost"));
            // The card in front goes first, the camera behind it stays.
            escape(app);
            QTRY_VERIFY(!layer->isVisible());
            // The frame still presents the attachment after the first Escape.
            QVERIFY(tutor->findChild<ChatFrameViewModel *>()->isAttachmentPresented());
            escape(app);
            // A second Escape closes the camera and its cover.
            QVERIFY(cameraGone(tutor));
        };

        all[QStringLiteral("permission card")] = [](AppHarness &app) {
            QVERIFY(openPermissionCard(app));
            escape(app);
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("permissionCard")), 10000);
            // Escape leaves the navigation's permission flag off and, unlike the settings button,
            // writes no app-settings record.
            QVERIFY(!app.navigation()->isCameraPermissionPresented());
            QCOMPARE(app.records().read(QStringLiteral("app-settings.jsonl")).size(), 0);
        };

        all[QStringLiteral("rating prompt")] = [](AppHarness &app) {
            QQuickItem *tutor = answeredTutor(app);
            QVERIFY(tutor);
            QVERIFY(ask(app, tutor, QStringLiteral("And at sunset?")));
            QQuickItem *layer = ItemTree::named(tutor, QStringLiteral("ratingLayer"));
            QTRY_VERIFY(layer->isVisible());
            QTRY_COMPARE(layer->y(), 0.0);
            escape(app);
            QTRY_VERIFY(!layer->isVisible());
            // No store_review.jsonl record: Escape does not act as the Yes button.
            QCOMPARE(app.records().read(QStringLiteral("store_review.jsonl")).size(), 0);
            QVERIFY(!dialogOf(app.screen(QStringLiteral("tutorHost")), "newChatDialog")->property("visible").toBool());
        };

        all[QStringLiteral("filter menu")] = [](AppHarness &app) {
            CHECKED(openHistoryOfTwoKinds(app));
            QObject *menu = openFilterMenu(app);
            QVERIFY(menu);
            escape(app);
            QTRY_VERIFY(!menu->property("visible").toBool());
            // Escape applies no filter, and c1 still opens afterwards.
            QCOMPARE(historyOf(app)->filterPromptName(), QString());
            CHECKED(openAndCloseStoredChat(app, QStringLiteral("c1"), PromptType::maths));
        };

        return all;
    }

    // A quick double tap on the overlay's close or dismiss control, where a
    // control lies beneath it when one does: it acts once, and the second tap
    // reaches nothing beneath.
    static void doubleTap(AppHarness &app, QObject *overlay, QQuickItem *control, Beneath beneath = Beneath::any,
                          std::optional<QPoint> at = std::nullopt)
    {
        tapControl(app, overlay, control, beneath, at, 2);
    }

    // Roads for quickDoubleTapOnTheWayOutActsOnce. Each road opens an overlay and double-taps its
    // way out through doubleTap, then checks that the state the second tap could have reached is
    // unchanged.
    static QMap<QString, Road> doubleTapRoads()
    {
        QMap<QString, Road> all;

        all[QStringLiteral("tile chat's close button")] = [](AppHarness &app) {
            QVERIFY(app.launchToTabs());
            QVERIFY(tapItem(app, QStringLiteral("tile_%1").arg(TypeViewModel::Essay)));
            QQuickItem *sheet = app.item(QStringLiteral("chatSheet"));
            QVERIFY(sheetOpen(app, sheet));
            const qsizetype hapticsBefore = haptics(app);
            CHECKED(doubleTap(app, sheet, ItemTree::shownNamed(app.screen(QStringLiteral("chatSheet")),
                                                                QStringLiteral("closeButton"))));
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("chatSheet")), 10000);
            // One haptic, not two: the second tap of the pair did not close anything again.
            QCOMPARE(haptics(app), hapticsBefore + 1);
            // The selected prompt name is cleared once.
            QCOMPARE(app.navigation()->selectedPromptName(), QString());
        };

        all[QStringLiteral("stored chat's close button")] = [](AppHarness &app) {
            CHECKED(openHistoryOfTwoKinds(app));
            QVERIFY(tapItem(app, QStringLiteral("historyRow-c1")));
            QQuickItem *sheet = app.item(QStringLiteral("readChatSheet"));
            QVERIFY(sheetOpen(app, sheet));
            const qsizetype hapticsBefore = haptics(app);
            CHECKED(doubleTap(app, sheet, ItemTree::shownNamed(app.screen(QStringLiteral("readChatSheet")),
                                                                QStringLiteral("closeButton"))));
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("readChatSheet")), 10000);
            QCOMPARE(haptics(app), hapticsBefore + 1);
            // The second tap must not open the history's filter menu.
            QVERIFY(!app.rootView()->findChild<QObject *>(QStringLiteral("filterMenu"))->property("visible").toBool());
        };

        all[QStringLiteral("detailed answer's close button")] = [](AppHarness &app) {
            QQuickItem *sheet = openDetailedAnswer(app);
            QVERIFY(sheet);
            const qsizetype hapticsBefore = haptics(app);
            CHECKED(doubleTap(app, sheet, ItemTree::shownNamed(sheet, QStringLiteral("closeButton"))));
            QTRY_COMPARE(sheet->property("progress").toReal(), 0.0);
            QCOMPARE(haptics(app), hapticsBefore + 1);
            // The second tap must not reach the new-chat button of the tutor beneath.
            QVERIFY(!dialogOf(app.screen(QStringLiteral("tutorHost")), "newChatDialog")->property("visible").toBool());
        };

        all[QStringLiteral("share sheet's dimming")] = [](AppHarness &app) {
            QQuickItem *tutor = answeredTutor(app, SampleAnswers::plainCard);
            QVERIFY(tutor);
            QQuickItem *card = nullptr;
            QTRY_VERIFY((card = ItemTree::shownNamed(tutor, QStringLiteral("answerCard"))));
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(card, QStringLiteral("shareButton"))));
            QQuickItem *sheet = nullptr;
            QTRY_VERIFY((sheet = ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("shareSheet"))));
            QVERIFY(sheetOpen(app, sheet));
            // Over the chat's bar, beside its new-chat button.
            const QPoint overBar(40, 26);
            // Beneath::any uses `at` as given, without requiring a control under it.
            CHECKED(doubleTap(app, sheet, ItemTree::shownNamed(sheet, QStringLiteral("sheetDimming")), Beneath::any, overBar));
            QTRY_VERIFY(!ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("shareSheet")));
            QTest::qWait(300);
            // 300 ms later the new-chat dialog is still hidden.
            QVERIFY(!dialogOf(app.screen(QStringLiteral("tutorHost")), "newChatDialog")->property("visible").toBool());
        };

        all[QStringLiteral("new-chat dialog's Cancel")] = [](AppHarness &app) {
            QQuickItem *tutor = answeredTutor(app);
            QVERIFY(tutor);
            const QPointer<QQuickItem> chat = tutor;
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(tutor, QStringLiteral("newChatButton"))));
            QObject *dialog = dialogOf(tutor, "newChatDialog");
            QTRY_VERIFY(dialog->property("opened").toBool());
            // Beneath::control: Cancel is double-tapped where a control of the tutor lies under
            // it.
            CHECKED(doubleTap(app, dialog, dialog->findChild<QQuickItem *>(QStringLiteral("dialogCancel")), Beneath::control));
            QTRY_VERIFY(!dialog->property("visible").toBool());
            QTest::qWait(300);
            // The same tutor screen remains, so neither tap started a new chat.
            QVERIFY(chat && app.screen(QStringLiteral("tutorHost")) == chat);
        };

        all[QStringLiteral("end-chat dialog's Cancel")] = [](AppHarness &app) {
            QVERIFY(app.launchToTabs());
            QVERIFY(tapItem(app, QStringLiteral("tile_%1").arg(TypeViewModel::Essay)));
            QQuickItem *sheet = app.item(QStringLiteral("chatSheet"));
            QVERIFY(sheetOpen(app, sheet));
            QQuickItem *chat = app.screen(QStringLiteral("chatSheet"));
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(chat, QStringLiteral("inputField"))));
            UserInput::type(app.window(), QStringLiteral("Rivers"));
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(chat, QStringLiteral("closeButton"))));
            QObject *dialog = dialogOf(chat, "endChatDialog");
            QTRY_VERIFY(dialog->property("opened").toBool());
            // The second tap must not reach the chat's close button beneath, which would ask
            // again.
            CHECKED(doubleTap(app, dialog, dialog->findChild<QQuickItem *>(QStringLiteral("dialogCancel"))));
            QTRY_VERIFY(!dialog->property("visible").toBool());
            QTest::qWait(300);
            QVERIFY(app.screen(QStringLiteral("chatSheet")) == chat);
            QCOMPARE(chat->findChild<ChatFrameViewModel *>()->inputText(), QStringLiteral("Rivers"));
            // The chat keeps its screen and its text, and nothing was sent.
            QVERIFY(app.cloudFunction().requests().isEmpty());
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(chat, QStringLiteral("closeButton"))));
            QTRY_VERIFY(dialog->property("opened").toBool());
            QVERIFY(UserInput::tap(app.window(), dialog->findChild<QQuickItem *>(QStringLiteral("dialogAction"))));
            // The question's action then ends the chat as usual.
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("chatSheet")), 10000);
        };

        all[QStringLiteral("no-mail alert's OK")] = [](AppHarness &app) {
            const MailClientSetting noMailClient(false);
            QVERIFY(openSettingsRow(app, "feedbackRow"));
            QQuickItem *loader = app.item(QStringLiteral("noMailAlert"));
            QObject *alert = nullptr;
            QTRY_VERIFY((alert = loader->property("item").value<QObject *>()) && alert->property("opened").toBool());
            QQuickItem *ok = nullptr;
            QTRY_VERIFY((ok = shownTitled(overlayItemOf(alert), QStringLiteral("OK"))));
            CHECKED(doubleTap(app, alert, ok));
            QTRY_VERIFY(!loader->property("item").value<QObject *>());
            // Checked again after 300 ms: the second tap must not bring the alert back.
            QTest::qWait(300);
            QVERIFY(!loader->property("item").value<QObject *>());
        };

        all[QStringLiteral("mail composer's Cancel")] = [](AppHarness &app) {
            const MailClientSetting mailClient(true);
            QVERIFY(openSettingsRow(app, "feedbackRow"));
            QQuickItem *sheet = app.item(QStringLiteral("supportMailSheet"));
            QVERIFY(sheetOpen(app, sheet));
            CHECKED(doubleTap(app, sheet, ItemTree::shownNamed(sheet, QStringLiteral("cancelButton"))));
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("supportMailSheet")), 10000);
            // Cancelled twice over, the composer still handed nothing to the mail client.
            QCOMPARE(app.records().read(QStringLiteral("mail.jsonl")).size(), 0);
        };

        all[QStringLiteral("why page's close button")] = [](AppHarness &app) {
            // Runs without CHECKED because nothing follows it in the road, so a failure inside
            // still ends the road.
            doubleTapSettingsSheetClose(app, "whyRow", QStringLiteral("whyVarloSheet"), QStringLiteral("whyCloseButton"));
        };

        all[QStringLiteral("open-source notice's close button")] = [](AppHarness &app) {
            doubleTapSettingsSheetClose(app, "packagesRow", QStringLiteral("packagesSheet"), QStringLiteral("packagesCloseButton"));
        };

        all[QStringLiteral("photo library's Cancel")] = [](AppHarness &app) {
            QQuickItem *scan = openScanTab(app);
            QVERIFY(scan);
            QVERIFY(UserInput::tap(app.window(), ItemTree::named(scan, QStringLiteral("libraryButton"))));
            QQuickItem *sheet = nullptr;
            QTRY_VERIFY((sheet = ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("photoLibrarySheet"))));
            QVERIFY(sheetOpen(app, sheet));
            CHECKED(doubleTap(app, sheet, ItemTree::shownNamed(sheet, QStringLiteral("photoLibraryCancelButton"))));
            QTRY_VERIFY(!ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("photoLibrarySheet")));
            QTest::qWait(300);
            // Checked again after 300 ms so that a late reopen would be caught.
            QVERIFY(!ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("photoLibrarySheet")));
        };

        all[QStringLiteral("what's new's last button")] = [](AppHarness &app) {
            app.store().set(true, QStringLiteral("launchedBefore"));
            app.store().set(QStringLiteral("2.0.9"), QStringLiteral("whatsNewVersion"));
            QVERIFY(app.launch());
            QVERIFY(app.endSplash());
            QQuickItem *sheet = app.item(QStringLiteral("whatsNewSheet"));
            QVERIFY(sheetOpen(app, sheet));
            // Next is tapped once on its own, then Got it is double-tapped.
            QVERIFY(UserInput::waitForStill(app.window()));
            QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("whatsNewButton"))));
            QVERIFY(UserInput::waitForStill(app.window()));
            CHECKED(doubleTap(app, sheet, app.item(QStringLiteral("whatsNewButton"))));
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("whatsNewSheet")), 10000);
            QCOMPARE(app.store().object(QStringLiteral("whatsNewVersion")),
                     std::optional<KeyValueStore::Value>(QStringLiteral(VARLO_SHORT_VERSION)));
            // No chat sheet may open from the second tap landing on the home screen.
            QVERIFY(!sheetPresented(app, QStringLiteral("chatSheet")));
        };

        all[QStringLiteral("attachment camera's close button")] = [](AppHarness &app) {
            QQuickItem *tutor = answeredTutor(app);
            QVERIFY(tutor);
            QQuickItem *camera = openCamera(app, tutor);
            QVERIFY(camera);
            const qsizetype hapticsBefore = haptics(app);
            // The cover is the overlay, and the tap point must lie over a control of the tutor
            // beneath.
            CHECKED(doubleTap(app, coverOf(tutor), ItemTree::shownNamed(camera, QStringLiteral("cameraCloseButton")),
                              Beneath::control));
            QVERIFY(cameraGone(tutor));
            QTest::qWait(300);
            // Haptics are counted after a 300 ms wait, so a late second haptic would be caught.
            QCOMPARE(haptics(app), hapticsBefore + 1);
            QVERIFY(!dialogOf(app.screen(QStringLiteral("tutorHost")), "newChatDialog")->property("visible").toBool());
        };

        all[QStringLiteral("permission card's close button")] = [](AppHarness &app) {
            QQuickItem *layer = openPermissionCard(app);
            QVERIFY(layer);
            QQuickItem *card = app.screen(QStringLiteral("permissionCard"));
            const qsizetype hapticsBefore = haptics(app);
            CHECKED(doubleTap(app, layer, ItemTree::named(card, QStringLiteral("permissionCloseButton"))));
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("permissionCard")), 10000);
            QCOMPARE(haptics(app), hapticsBefore + 1);
            // Closing writes no app-settings record.
            QCOMPARE(app.records().read(QStringLiteral("app-settings.jsonl")).size(), 0);
        };

        all[QStringLiteral("rating prompt's close button")] = [](AppHarness &app) {
            QQuickItem *tutor = answeredTutor(app);
            QVERIFY(tutor);
            QVERIFY(ask(app, tutor, QStringLiteral("And at sunset?")));
            QQuickItem *layer = ItemTree::named(tutor, QStringLiteral("ratingLayer"));
            QTRY_VERIFY(layer->isVisible());
            QTRY_COMPARE(layer->y(), 0.0);
            QQuickItem *prompt = ItemTree::named(layer, QStringLiteral("ratingPrompt"));
            // The prompt's close button is double-tapped, and its layer is treated as the overlay.
            CHECKED(doubleTap(app, layer, ItemTree::shownNamed(prompt, QStringLiteral("closeButton"))));
            QTRY_VERIFY(!layer->isVisible());
            // The second tap must not reach the new-chat button beneath.
            QVERIFY(!dialogOf(app.screen(QStringLiteral("tutorHost")), "newChatDialog")->property("visible").toBool());
        };

        return all;
    }

    // A sheet as the student reaches it.
    struct SheetRoad
    {
        // Brings the app to the control that opens the sheet and returns it;
        // null when it could not. What's new opens by itself at launch.
        std::function<QQuickItem *(AppHarness &)> reach;
        // The Sheet's object name.
        QString sheet;
        // Closes the open sheet as its screen offers: its X or its one way out.
        std::function<bool(AppHarness &, QQuickItem *sheet)> close;
        // A control beneath the sheet that acts when tapped.
        QString beneath;
    };

    static std::function<bool(AppHarness &, QQuickItem *)> closedBy(const QString &control)
    {
        // The control's name is copied into the lambda; each call taps the visible control of that
        // name within the sheet given, returning whether the tap went through.
        return [control](AppHarness &app, QQuickItem *sheet) {
            return UserInput::tap(app.window(), ItemTree::shownNamed(sheet, control));
        };
    }

    // The first visible item of this name, once there.
    static QQuickItem *shownItem(QQuickItem *root, const QString &name)
    {
        // Waits up to five seconds for a visible item of that name, then for the window to draw,
        // so the caller gets an item that is on screen; null if either wait fails.
        QQuickItem *item = nullptr;
        return QTest::qWaitFor([&] { return (item = ItemTree::shownNamed(root, name)); }, 5000)
                && UserInput::waitForDrawn(root->window())
            ? item : nullptr;
    }

    static QQuickItem *reachFromHistory(AppHarness &app, const QString &trigger)
    {
        // Launches to the tabs, opens history and returns the trigger once it shows; null on
        // failure.
        return app.launchToTabs() && tapItem(app, QStringLiteral("tab-history"))
            ? shownItem(app.rootView(), trigger) : nullptr;
    }

    // The detailed answer opened from the tutor's long answer, risen: its sheet.
    static QQuickItem *openDetailedAnswer(AppHarness &app)
    {
        QQuickItem *readMore = reachDetailedAnswer(app);
        if (!readMore || !UserInput::tap(app.window(), readMore))
            return nullptr;
        QQuickItem *sheet = nullptr;
        // Looks for the detailedSheet that is presented, not just any item of that name.
        const bool presented = QTest::qWaitFor([&] {
            return (sheet = ItemTree::first(app.window()->contentItem(), [](QQuickItem *item) {
                return item->objectName() == QLatin1String("detailedSheet") && item->property("presented").toBool();
            }));
        }, 5000);
        // The sheet must then rise fully before it is returned.
        return presented && sheetOpen(app, sheet) ? sheet : nullptr;
    }

    // The tutor with a long answer: its preview's Read more.
    static QQuickItem *reachDetailedAnswer(AppHarness &app)
    {
        // Uses the photosynthesis sample answer.
        QQuickItem *tutor = answeredTutor(app, SampleAnswers::photosynthesis);
        return tutor ? readMoreAtRest(tutor) : nullptr;
    }

    // The chat's Read more once its answer shows whole where it rests.
    static QQuickItem *readMoreAtRest(QQuickItem *chat)
    {
        QQuickItem *readMore = shownItem(chat, QStringLiteral("readMoreButton"));
        QQuickItem *row = readMore ? readMore->parentItem() : nullptr;
        // Climbs the parents until one whose object name starts with "row_", taken as the answer's
        // row; null if there is none.
        while (row && !row->objectName().startsWith(QLatin1String("row_")))
            row = row->parentItem();
        // The answer's row rises into the list, growing and fading in: the
        // student taps once it shows whole and rests in its place.
        const bool shown = row && QTest::qWaitFor([row] { return row->opacity() == 1.0 && row->scale() == 1.0; }, 5000);
        // Read more is returned only when the row is fully opaque at scale 1 and the button has
        // stopped moving.
        return shown && atRest(readMore) ? readMore : nullptr;
    }

    // Waits until the item stays where it is from one drawn frame to the next.
    static bool atRest(QQuickItem *item)
    {
        // Passes when a poll, made after a drawn frame, finds the same scene position as the
        // previous poll, and one more drawn frame keeps it. For example, starting at y 120: poll 1
        // reads 96 and fails, poll 2 reads 96 again, and if the next frame still reads 96 the item
        // is at rest.
        QPointF was = item->mapToScene(QPointF(0, 0));
        return QTest::qWaitFor([&] {
            if (!UserInput::waitForDrawn(item->window()))
                return false;
            const QPointF now = item->mapToScene(QPointF(0, 0));
            // std::exchange stores the new position for the next poll and returns the old one to
            // compare.
            return std::exchange(was, now) == now && UserInput::waitForDrawn(item->window())
                && item->mapToScene(QPointF(0, 0)) == now;
        }, 5000);
    }

    // The sheet of this name that is open or opening.
    static QQuickItem *presentedSheet(AppHarness &app, const QString &name)
    {
        // Null when no item of that name is presented.
        return ItemTree::first(app.window()->contentItem(), [&](QQuickItem *item) {
            return item->objectName() == name && item->property("presented").toBool();
        });
    }

    // Named ways to reach and close each sheet, shared by the motion, swipe and Escape tests,
    // which look roads up by these keys.
    static QMap<QString, SheetRoad> sheetRoads()
    {
        QMap<QString, SheetRoad> all;
        const QString chatClose = QStringLiteral("closeButton");
        all[QStringLiteral("tile chat")] = {
            [](AppHarness &app) {
                // The Essay tile opens the sheet, and the Other tile is the control beneath it.
                return app.launchToTabs() ? app.item(QStringLiteral("tile_%1").arg(TypeViewModel::Essay)) : nullptr;
            },
            QStringLiteral("chatSheet"), closedBy(chatClose), QStringLiteral("tile_%1").arg(TypeViewModel::Other)};
        // The empty history's askButton opens newChatSheet; tab-type is the control beneath.
        all[QStringLiteral("new chat from history")] = {
            [](AppHarness &app) { return reachFromHistory(app, QStringLiteral("askButton")); },
            QStringLiteral("newChatSheet"), closedBy(chatClose), QStringLiteral("tab-type")};
        all[QStringLiteral("stored chat")] = {
            [](AppHarness &app) {
                DataStore &store = app.delegate().dependencies().dataStore();
                const QDateTime now = QDateTime::currentDateTime();
                // Both chats are stored before history opens, and either store failing gives null.
                // c1's row opens the sheet, and c2's row lies beneath it.
                return storeConversation(store, {QStringLiteral("c1"), now, QStringLiteral("Fractions"),
                                                 ConversationStorageModel::PromptType::maths})
                        && storeConversation(store, {QStringLiteral("c2"), now.addSecs(-60), QStringLiteral("Rivers"),
                                                     ConversationStorageModel::PromptType::essay})
                    ? reachFromHistory(app, QStringLiteral("historyRow-c1")) : nullptr;
            },
            QStringLiteral("readChatSheet"), closedBy(chatClose), QStringLiteral("historyRow-c2")};
        all[QStringLiteral("detailed answer")] = {
            reachDetailedAnswer, QStringLiteral("detailedSheet"), closedBy(chatClose), QStringLiteral("newChatButton")};
        all[QStringLiteral("detailed answer's share sheet")] = {
            [](AppHarness &app) {
                QQuickItem *readMore = reachDetailedAnswer(app);
                QQuickItem *detailed = nullptr;
                // Opens the detailed sheet here and returns its share button as the opener, so
                // tapOpen opens the share sheet over it. The detailed sheet's close button is then
                // the control beneath.
                return readMore && UserInput::tap(app.window(), readMore)
                        && QTest::qWaitFor([&] { return (detailed = presentedSheet(app, QStringLiteral("detailedSheet"))); }, 5000)
                        && sheetOpen(app, detailed)
                    ? shownItem(detailed, QStringLiteral("shareButton")) : nullptr;
            },
            QStringLiteral("detailedShareSheet"), closedBy(QStringLiteral("copyAction")), QStringLiteral("closeButton")};
        all[QStringLiteral("share sheet")] = {
            [](AppHarness &app) {
                QQuickItem *tutor = answeredTutor(app, SampleAnswers::plainCard);
                QQuickItem *card = tutor ? shownItem(tutor, QStringLiteral("answerCard")) : nullptr;
                // Returns the answer card's share button, or null if the tutor or the card is
                // missing.
                return card ? ItemTree::shownNamed(card, QStringLiteral("shareButton")) : nullptr;
            },
            QStringLiteral("shareSheet"), closedBy(QStringLiteral("copyAction")), QStringLiteral("newChatButton")};
        all[QStringLiteral("photo library")] = {
            [](AppHarness &app) {
                QQuickItem *scan = openScanTab(app);
                // The scan tab's library button opens the photo library sheet.
                return scan ? ItemTree::named(scan, QStringLiteral("libraryButton")) : nullptr;
            },
            QStringLiteral("photoLibrarySheet"), closedBy(QStringLiteral("photoLibraryCancelButton")), QStringLiteral("tab-history")};
        // Builds a reach function for a settings row, capturing the row name's literal by pointer.
        const auto settingsRow = [](const char *row) {
            return [row](AppHarness &app) { return reachSettingsRow(app, row); };
        };
        all[QStringLiteral("why page")] = {
            settingsRow("whyRow"), QStringLiteral("whyVarloSheet"), closedBy(QStringLiteral("whyCloseButton")), QStringLiteral("tab-history")};
        all[QStringLiteral("open-source notice")] = {
            settingsRow("packagesRow"), QStringLiteral("packagesSheet"), closedBy(QStringLiteral("packagesCloseButton")),
            QStringLiteral("tab-history")};
        // The settings share sheet and support mail follow the same pattern as the other settings
        // rows, closing by copyAction and cancelButton.
        all[QStringLiteral("settings share sheet")] = {
            settingsRow("shareRow"), QStringLiteral("shareAppSheet"), closedBy(QStringLiteral("copyAction")), QStringLiteral("tab-history")};
        all[QStringLiteral("support mail")] = {
            settingsRow("feedbackRow"), QStringLiteral("supportMailSheet"), closedBy(QStringLiteral("cancelButton")),
            QStringLiteral("tab-history")};
        all[QStringLiteral("what's new")] = {
            [](AppHarness &app) {
                app.store().set(true, QStringLiteral("launchedBefore"));
                app.store().set(QStringLiteral("2.0.9"), QStringLiteral("whatsNewVersion"));
                // Returns the root view as the opener, which tapOpen takes to mean the sheet opens
                // by itself.
                return app.launch() && app.endSplash() ? app.rootView() : nullptr;
            },
            QStringLiteral("whatsNewSheet"),
            // Next, then Got it.
            [](AppHarness &app, QQuickItem *sheet) {
                for (int page = 0; page < 2; ++page) {
                    // Each tap comes 400 ms after the previous step; a failed tap returns false.
                    QTest::qWait(400);
                    if (!UserInput::tap(app.window(), ItemTree::shownNamed(sheet, QStringLiteral("whatsNewButton"))))
                        return false;
                }
                return true;
            },
            QStringLiteral("tab-history")};
        return all;
    }

    // Taps what opens the sheet, unless it opens by itself; then the sheet
    // that opens, once it is there.
    static QQuickItem *tapOpen(AppHarness &app, const SheetRoad &road, QQuickItem *opener)
    {
        // With the root view as opener nothing is tapped. The sheet is returned once presented,
        // which can be before it has fully risen.
        if (opener != app.rootView() && !UserInput::tap(app.window(), opener))
            return nullptr;
        QQuickItem *sheet = nullptr;
        return QTest::qWaitFor([&] { return (sheet = presentedSheet(app, road.sheet)); }, 5000) ? sheet : nullptr;
    }

    // Reaches the sheet by its road, opens it and waits until it rests open.
    static QQuickItem *openSheet(AppHarness &app, const SheetRoad &road)
    {
        // The reach step, the open step and the wait for full rise each return null on failure.
        QQuickItem *opener = road.reach(app);
        QQuickItem *sheet = opener ? tapOpen(app, road, opener) : nullptr;
        return sheet && sheetOpen(app, sheet) ? sheet : nullptr;
    }

    static qreal panelTop(QQuickItem *sheet)
    {
        // The scene y of the panel's top edge; swipes are measured by how it moves from the
        // resting value.
        return ItemTree::named(sheet, QStringLiteral("sheetPanel"))->mapToScene(QPointF(0, 0)).y();
    }

    // Taps where the control lies beneath the moving sheet: no control
    // outside the sheet reacts, no usage event is logged and nothing is sent.
    static void tapBeneathMovingSheet(AppHarness &app, QQuickItem *sheet, const QString &beneath)
    {
        // Only a visible control outside the sheet is taken, so a same-named control inside the
        // sheet, such as its own closeButton, is never used.
        QQuickItem *control = ItemTree::first(app.window()->contentItem(), [&](QQuickItem *item) {
            return item->objectName() == beneath && item->isVisible() && !inside(sheet, item);
        });
        QVERIFY2(control, qPrintable("no " + beneath + " beneath"));
        const QPoint point = UserInput::centreOf(control);
        // Analytics events, requests and the selected tab are recorded before the tap, so any
        // change made by it shows.
        const qsizetype events = app.records().firebaseAnalytics().size();
        const qsizetype requests = app.cloudFunction().requests().size();
        const Tab tab = app.navigation()->selectedTab();
        const qreal progress = sheet->property("progress").toReal();
        // The tap must land while the sheet moves, with progress strictly between 0 and 1; a sheet
        // that already rests fails with its progress in the message.
        QVERIFY2(progress > 0 && progress < 1, qPrintable(QStringLiteral("the sheet rests at %1").arg(progress)));
        const ControlReactions reactions(app.window(), sheet);
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, point);
        QVERIFY2(reactions.outside().isEmpty(), qPrintable(reactions.outside().join(", ") + " reacted beneath the sheet"));
        QCOMPARE(app.navigation()->selectedTab(), tab);
        const QList<QJsonObject> logged = app.records().firebaseAnalytics();
        // On failure the message shows the first event logged during the tap, as compact JSON.
        QVERIFY2(logged.size() == events, qPrintable("logged beneath the sheet: "
                                                     + QJsonDocument(logged.mid(events).value(0)).toJson(QJsonDocument::Compact)));
        QCOMPARE(app.cloudFunction().requests().size(), requests);
    }

    // The sheets of the window that show, opening, open or closing.
    static QStringList shownSheets(AppHarness &app)
    {
        QStringList names;
        for (QQuickItem *item : ItemTree::all(app.window()->contentItem(), [](QQuickItem *item) {
                 // Any item that has a "presented" property counts as a sheet; those whose "shown"
                 // property is true are named.
                 return item->property("presented").isValid() && item->property("shown").toBool();
             }))
            names << item->objectName();
        return names;
    }

    static void addRoadRows(const QMap<QString, Road> &roads)
    {
        // One data row per road key, in QMap's sorted key order, with the key as the row name.
        QTest::addColumn<QString>("road");
        for (const QString &road : roads.keys())
            QTest::newRow(qPrintable(road)) << road;
    }

    // Follows the row's road in a launched app; then the app answers.
    static void followRoad(const QMap<QString, Road> &roads)
    {
        QFETCH(QString, road);
        AppHarness app;
        // Each row gets a fresh AppHarness. A road's own failure returns before
        // checkTheAppAnswers.
        roads.value(road)(app);
        if (QTest::currentTestFailed())
            return;
        checkTheAppAnswers(app);
    }


    // The essay chat opened from its tile, its greeting shown, its field
    // tapped so that it holds the keyboard.
    static QQuickItem *essayChatWithTheKeyboard(AppHarness &app)
    {
        // Returns null if launch, the Essay tile tap or the sheet's rise fails.
        if (!app.launchToTabs() || !tapItem(app, QStringLiteral("tile_%1").arg(TypeViewModel::Essay))
            || !sheetOpen(app, app.item(QStringLiteral("chatSheet"))))
            return nullptr;
        QQuickItem *chat = app.screen(QStringLiteral("chatSheet"));
        MessagesViewModel *messages = messagesOf(chat);
        // The greeting must show before the field is tapped.
        if (!QTest::qWaitFor([messages] { return messages->messages()->count() > 0; }, 5000)
            || !UserInput::tap(app.window(), ItemTree::shownNamed(chat, QStringLiteral("inputField"))))
            return nullptr;
        return chat;
    }

    // The essay chat with its field holding the keyboard, as a student who
    // types and sends by Return leaves it; `questions` asked that way.
    static QQuickItem *essayChatAskedByKeys(AppHarness &app, const QStringList &questions)
    {
        QQuickItem *chat = essayChatWithTheKeyboard(app);
        if (!chat)
            return nullptr;
        MessagesViewModel *messages = messagesOf(chat);
        for (const QString &question : questions) {
            UserInput::type(app.window(), question);
            // Return sends the typed question; the next question is typed without another tap.
            QTest::keyClick(app.window(), Qt::Key_Return);
            // Each question must get an assistant reply within ten seconds, or the chat is not
            // returned.
            if (!QTest::qWaitFor([messages] {
                    return !messages->isWaitingAnswer()
                        && messages->messages()->rows().constLast().kind() == Message::Kind::assistant;
                }, 10000))
                return nullptr;
        }
        return chat;
    }

    // The rating prompt at rest over an essay chat whose second question,
    // sent by Return, brought it; the chat's field had the keyboard.
    static QQuickItem *ratingPromptOverTypedChat(AppHarness &app)
    {
        app.cloudFunction().setDefaultReply(FakeReply::answer(QStringLiteral("An answer.")));
        QQuickItem *chat = essayChatAskedByKeys(app, {QStringLiteral("What is a river delta?"),
                                                      QStringLiteral("And an estuary?")});
        QQuickItem *layer = chat ? ItemTree::named(chat, QStringLiteral("ratingLayer")) : nullptr;
        // At rest means visible at y exactly 0, followed by one drawn frame so that keys reach
        // what is painted.
        return layer && QTest::qWaitFor([layer] { return layer->isVisible() && layer->y() == 0.0; }, 5000)
                && UserInput::waitForDrawn(app.window())
            ? layer : nullptr;
    }

    static QQuickItem *focusedItem(AppHarness &app)
    {
        // The item with active focus in the window, or null.
        return app.window()->activeFocusItem();
    }

    // Keys typed over the overlay: text, then Return, which would send it
    // from the chat's field beneath. Nothing is typed there or sent.
    static void typeOverOverlay(AppHarness &app, QQuickItem *chat)
    {
        auto *frame = chat->findChild<ChatFrameViewModel *>();
        const QString typed = frame->inputText();
        const qsizetype rows = messagesOf(chat)->messages()->count();
        const qsizetype requests = app.cloudFunction().requests().size();
        // Typed without any tap, so the keys go to whatever holds active focus; the overlay must
        // hold it.
        UserInput::type(app.window(), QStringLiteral("hidden text"));
        QTest::keyClick(app.window(), Qt::Key_Return);
        // The field's text and the message rows are unchanged straight after the keys.
        QCOMPARE(frame->inputText(), typed);
        QCOMPARE(messagesOf(chat)->messages()->count(), rows);
        // Requests are compared after a 300 ms wait so that a late send would show.
        QTest::qWait(300);
        QCOMPARE(app.cloudFunction().requests().size(), requests);
    }

    // Once the overlay is gone the chat's field has the keyboard again.
    static void fieldHasTheKeyboardBack(AppHarness &app, QQuickItem *chat)
    {
        QQuickItem *field = ItemTree::shownNamed(chat, QStringLiteral("inputField"));
        QVERIFY(field);
        QTRY_VERIFY(field->hasActiveFocus());
        auto *frame = chat->findChild<ChatFrameViewModel *>();
        const QString typed = frame->inputText();
        // A real key proves the focus: the field's text must gain exactly one x, so "Rivers"
        // becomes "Riversx".
        QTest::keyClick(app.window(), Qt::Key_X);
        QCOMPARE(frame->inputText(), typed + QStringLiteral("x"));
        // The frame model must also report the field as focused.
        QVERIFY(frame->inputFocused());
    }

    // Text typed over the prompt goes nowhere; then Tab `tabs` times reaches
    // `control`, and Return acts on it: the prompt closes, asking the store
    // for `reviews` ratings, and the chat's field has the keyboard again.
    static void promptControlByKeys(AppHarness &app, int tabs, const char *control, qsizetype reviews)
    {
        QQuickItem *layer = ratingPromptOverTypedChat(app);
        QVERIFY(layer);
        QQuickItem *chat = app.screen(QStringLiteral("chatSheet"));
        CHECKED(typeOverOverlay(app, chat));
        QVERIFY(layer->isVisible());
        QQuickItem *prompt = ItemTree::named(layer, QStringLiteral("ratingPrompt"));
        // Right after it appears, active focus lies somewhere in the prompt, even though the field
        // had the keyboard.
        QVERIFY(inside(prompt, focusedItem(app)));
        for (int tab = 0; tab < tabs; ++tab)
            QTest::keyClick(app.window(), Qt::Key_Tab);
        // The number of Tabs is part of the check: focus must land exactly on the control named.
        QCOMPARE(focusedItem(app), ItemTree::named(prompt, QString::fromLatin1(control)));
        QTest::keyClick(app.window(), Qt::Key_Return);
        QTRY_VERIFY(!layer->isVisible());
        // The store_review.jsonl count shows whether the control asked for a rating: 1 for Yes, 0
        // for close.
        QCOMPARE(app.records().read(QStringLiteral("store_review.jsonl")).size(), reviews);
        CHECKED(fieldHasTheKeyboardBack(app, chat));
        // Ends the chat so the road leaves no sheet behind for checkTheAppAnswers.
        CHECKED(endChatSheet(app, chat));
    }

    // The essay chat, its greeting shown, with "Rivers" typed and not sent.
    static QQuickItem *essayChatWithUnsentText(AppHarness &app)
    {
        QQuickItem *chat = essayChatWithTheKeyboard(app);
        if (chat)
            UserInput::type(app.window(), QStringLiteral("Rivers"));
        return chat;
    }

    // Ends the chat sheet by its close button, through its question when
    // text is unsent.
    static void endChatSheet(AppHarness &app, QQuickItem *chat)
    {
        // Decided before the tap: only non-empty unsent text makes the close button ask.
        const bool asks = !chat->findChild<ChatFrameViewModel *>()->inputText().isEmpty();
        QObject *dialog = dialogOf(chat, "endChatDialog");
        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(chat, QStringLiteral("closeButton"))));
        if (asks) {
            QTRY_VERIFY(dialog->property("opened").toBool());
            QVERIFY(UserInput::tap(app.window(), dialog->findChild<QQuickItem *>(QStringLiteral("dialogAction"))));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("chatSheet")), 10000);
    }

    // Roads for keysGoOnlyToTheOverlayInFront. Each road opens an overlay over a focused chat
    // field, types over it with typeOverOverlay, closes it by keys and checks that the field has
    // the keyboard again.
    static QMap<QString, Road> keyRoads()
    {
        QMap<QString, Road> all;

        all[QStringLiteral("rating prompt, closed by Tab and Return")] = [](AppHarness &app) {
            // Round its three controls and on to the close button again.
            CHECKED(promptControlByKeys(app, 6, "closeButton", 0));
        };

        all[QStringLiteral("rating prompt's Yes by Tab and Return")] = [](AppHarness &app) {
            CHECKED(promptControlByKeys(app, 1, "yesButton", 1));
        };

        all[QStringLiteral("rating prompt's Send feedback by Shift+Tab and Space")] = [](AppHarness &app) {
            const MailClientSetting mailClient(true);
            QQuickItem *layer = ratingPromptOverTypedChat(app);
            QVERIFY(layer);
            QQuickItem *prompt = ItemTree::named(layer, QStringLiteral("ratingPrompt"));
            // Back from the close button.
            QTest::keyClick(app.window(), Qt::Key_Backtab, Qt::ShiftModifier);
            QTest::keyClick(app.window(), Qt::Key_Backtab, Qt::ShiftModifier);
            // Two Shift+Tabs must land on the feedback button.
            QCOMPARE(focusedItem(app), ItemTree::named(prompt, QStringLiteral("feedbackButton")));
            QTest::keyClick(app.window(), Qt::Key_Space);
            QQuickItem *mail = nullptr;
            // Space on the feedback button opens the feedback mail sheet.
            QTRY_VERIFY((mail = presentedSheet(app, QStringLiteral("feedbackMailSheet"))));
            QVERIFY(sheetOpen(app, mail));
            // Cancelled, the mail ends the prompt too.
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(mail, QStringLiteral("cancelButton"))));
            QTRY_VERIFY(!layer->isVisible());
            // No mail.jsonl record after the cancel.
            QCOMPARE(app.records().read(QStringLiteral("mail.jsonl")).size(), 0);
            CHECKED(fieldHasTheKeyboardBack(app, app.screen(QStringLiteral("chatSheet"))));
            CHECKED(endChatSheet(app, app.screen(QStringLiteral("chatSheet"))));
        };

        all[QStringLiteral("end-chat dialog")] = [](AppHarness &app) {
            QQuickItem *chat = essayChatWithUnsentText(app);
            QVERIFY(chat);
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(chat, QStringLiteral("closeButton"))));
            QObject *dialog = dialogOf(chat, "endChatDialog");
            QTRY_VERIFY(dialog->property("opened").toBool());
            // Keys typed while the question is open must neither change the unsent text nor send
            // it.
            CHECKED(typeOverOverlay(app, chat));
            QVERIFY(dialog->property("visible").toBool());
            escape(app);
            // Escape closes the question, and the field gets the keyboard back.
            QTRY_VERIFY(!dialog->property("visible").toBool());
            CHECKED(fieldHasTheKeyboardBack(app, chat));
            CHECKED(endChatSheet(app, chat));
        };

        all[QStringLiteral("new-chat dialog")] = [](AppHarness &app) {
            QQuickItem *tutor = answeredTutor(app);
            QVERIFY(tutor);
            const QPointer<QQuickItem> chat = tutor;
            // The field is tapped first so it holds the keyboard before the dialog opens; the
            // dialog must then take the keys and give them back.
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(tutor, QStringLiteral("inputField"))));
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(tutor, QStringLiteral("newChatButton"))));
            QObject *dialog = dialogOf(tutor, "newChatDialog");
            QTRY_VERIFY(dialog->property("opened").toBool());
            CHECKED(typeOverOverlay(app, tutor));
            escape(app);
            QTRY_VERIFY(!dialog->property("visible").toBool());
            // The same tutor screen remains after Escape.
            QVERIFY(chat && app.screen(QStringLiteral("tutorHost")) == chat);
            CHECKED(fieldHasTheKeyboardBack(app, tutor));
        };

        all[QStringLiteral("detailed answer")] = [](AppHarness &app) {
            QQuickItem *readMore = reachDetailedAnswer(app);
            QVERIFY(readMore);
            QQuickItem *tutor = app.screen(QStringLiteral("tutorHost"));
            // The field takes the keyboard before Read more opens the detailed sheet over it.
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(tutor, QStringLiteral("inputField"))));
            QVERIFY(UserInput::tap(app.window(), readMore));
            QQuickItem *sheet = nullptr;
            QTRY_VERIFY((sheet = presentedSheet(app, QStringLiteral("detailedSheet"))));
            QVERIFY(sheetOpen(app, sheet));
            CHECKED(typeOverOverlay(app, tutor));
            escape(app);
            // Escape lowers the detailed sheet to progress 0, and the field's keyboard is checked
            // after that.
            QTRY_COMPARE(sheet->property("progress").toReal(), 0.0);
            CHECKED(fieldHasTheKeyboardBack(app, tutor));
        };

        return all;
    }

    // A long answer: paragraphs of prose to `bytes` characters.
    static QString longEssay(qsizetype bytes)
    {
        // Appends numbered paragraphs until the length reaches at least `bytes`, so it can
        // overshoot by part of one paragraph. The text is ASCII, so its QString length equals its
        // byte count in UTF-8.
        QString text = QStringLiteral("Title: A long essay\n");
        for (int paragraph = 1; text.size() < bytes; ++paragraph)
            text += QStringLiteral("Paragraph %1 weighs the sources and sets out why the argument holds, "
                                   "where it is weak, and what a careful reader would ask next.\n\n").arg(paragraph);
        return text;
    }

    // A quick double click on the chat control that asks first; the dialog it opens.
    static QObject *doubleClickAsking(AppHarness &app, QQuickItem *chat, const QString &control, const char *dialog)
    {
        QQuickItem *item = ItemTree::shownNamed(chat, control);
        if (!item || !UserInput::waitForDrawn(app.window()))
            return nullptr;
        // The chat itself is the overlay for the snapshot: no control outside the chat may react
        // to either click.
        const ControlReactions reactions(app.window(), chat);
        QTest::mouseDClick(app.window(), Qt::LeftButton, {}, UserInput::centreOf(item));
        QObject *asked = dialogOf(chat, dialog);
        // The dialog must exist and open within five seconds; null otherwise.
        return reactions.outside().isEmpty() && asked
                && QTest::qWaitFor([asked] { return asked->property("opened").toBool(); }, 5000)
            ? asked : nullptr;
    }

private slots:
    void initTestCase()
    {
        // Test mode points QStandardPaths at locations kept for tests, away from the user's own
        // data.
        QStandardPaths::setTestModeEnabled(true);
    }

    // A tap beneath a sheet while it rises and while it falls stays with the
    // sheet: nothing beneath acts, and once the sheet is gone the app answers.
    void tapBeneathASheetInMotion_data()
    {
        // Sheets whose opener is a tap and whose beneath control is known; each row is one
        // sheetRoads key.
        QTest::addColumn<QString>("road");
        for (const char *road : {"tile chat", "stored chat", "detailed answer", "share sheet", "photo library",
                                 "why page", "open-source notice"})
            QTest::newRow(road) << QString::fromLatin1(road);
    }
    void tapBeneathASheetInMotion()
    {
        QFETCH(QString, road);
        const SheetRoad sheetRoad = sheetRoads().value(road);
        AppHarness app;
        QQuickItem *opener = sheetRoad.reach(app);
        QVERIFY(opener);
        QQuickItem *sheet = tapOpen(app, sheetRoad, opener);
        QVERIFY(sheet);
        // Progress past 0.2 means the sheet has started to rise; tapBeneathMovingSheet then
        // requires it to still be below 1.
        QVERIFY(QTest::qWaitFor([sheet] { return sheet->property("progress").toReal() > 0.2; }, 5000));
        CHECKED(tapBeneathMovingSheet(app, sheet, sheetRoad.beneath));
        // A sheet that closes on a tap outside took the tap as one; it opens again.
        if (!sheet->property("presented").toBool()) {
            QVERIFY(sheet->property("closesOnTapOutside").toBool());
            QTRY_COMPARE(sheet->property("progress").toReal(), 0.0);
            QVERIFY((sheet = tapOpen(app, sheetRoad, opener)));
        }
        // The sheet, reopened or not, must rise fully before it is closed.
        QVERIFY(sheetOpen(app, sheet));

        // The close step must succeed, and presented turns false at once.
        QVERIFY(sheetRoad.close(app, sheet));
        QVERIFY(!sheet->property("presented").toBool());
        // The second tap comes once the falling sheet's progress is below 0.8.
        QVERIFY(QTest::qWaitFor([sheet] { return sheet->property("progress").toReal() < 0.8; }, 5000));
        CHECKED(tapBeneathMovingSheet(app, sheet, sheetRoad.beneath));
        QTRY_COMPARE(sheet->property("progress").toReal(), 0.0);
        // When fully down the sheet has released its screen, and no sheet shows.
        QVERIFY(!sheet->property("screen").value<QQuickItem *>());
        QCOMPARE(shownSheets(app), QStringList());
        checkTheAppAnswers(app);
    }

    // Another tile tapped while an essay chat falls never brings the essay
    // back as another kind: the chat that answers is a new one of the kind
    // tapped, and what shows, the usage events, the wire and the store agree.
    void anotherTileWhileAChatFalls()
    {
        AppHarness app;
        // Every chat reply is "An answer.".
        app.cloudFunction().setDefaultReply(FakeReply::answer(QStringLiteral("An answer.")));
        QQuickItem *sheet = openSheet(app, sheetRoads().value(QStringLiteral("tile chat")));
        QVERIFY(sheet);
        // A QPointer that turns null once the essay chat screen is deleted.
        const QPointer<QQuickItem> essay = app.screen(QStringLiteral("chatSheet"));
        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(essay, QStringLiteral("closeButton"))));
        // Progress between 0 and 0.8: the essay sheet is falling but not gone.
        QVERIFY(QTest::qWaitFor([sheet] { return sheet->property("progress").toReal() < 0.8; }, 5000));
        QVERIFY(sheet->property("progress").toReal() > 0);
        const QString other = QStringLiteral("tile_%1").arg(TypeViewModel::Other);
        // A raw click at the Other tile's centre, not through tapControl, because either outcome
        // is accepted.
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, UserInput::centreOf(app.item(other)));
        // The falling sheet took the tap, or it opened a chat of its own.
        QTRY_VERIFY(!essay);
        // Waits until the sheet rests, closed at 0 or open at 1.
        QTRY_VERIFY(sheet->property("progress").toReal() == 0.0 || sheet->property("progress").toReal() == 1.0);
        // If the sheet closed, the tap went to it, so the Other tile is tapped again to open its
        // chat.
        if (!sheet->property("presented").toBool()) {
            QVERIFY(tapItem(app, other));
            QVERIFY(sheetOpen(app, sheet));
        }
        QQuickItem *chat = app.screen(QStringLiteral("chatSheet"));
        // Both the navigation and the chat's mode report the other kind.
        QCOMPARE(app.navigation()->selectedPromptName(), QStringLiteral("other"));
        QCOMPARE(messagesOf(chat)->chatMode().promptType().rawValue(), QStringLiteral("other"));
        QStringList kinds;
        for (const QJsonObject &record : app.records().firebaseAnalytics()) {
            if (record.value(QStringLiteral("name")).toString() == QLatin1String("new_conversation_started"))
                kinds << record.value(QStringLiteral("parameters")).toObject().value(QStringLiteral("type")).toString();
        }
        // Exactly one new_conversation_started per kind, essay then other, shows the essay was not
        // reopened as another kind.
        QCOMPARE(kinds, (QStringList{QStringLiteral("essay"), QStringLiteral("other")}));

        QVERIFY(ask(app, chat, QStringLiteral("What is a river delta?")));
        const RecordedRequest &sent = app.cloudFunction().requests().constLast();
        // The request for the other kind carries requestType ASK_ANYTHING.
        QCOMPARE(sent.data.value(QStringLiteral("requestType")).toString(), QStringLiteral("ASK_ANYTHING"));
        DataStore &store = app.delegate().dependencies().dataStore();
        // The store holds one conversation, of the other kind, so the essay chat was not stored.
        QTRY_VERIFY(store.fetchConversations() && store.fetchConversations().value().size() == 1);
        QCOMPARE(store.fetchConversations().value().first().type.promptType().rawValue(), QStringLiteral("other"));

        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(chat, QStringLiteral("closeButton"))));
        QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("chatSheet")), 10000);
        // Closing the other chat leaves the app answering.
        checkTheAppAnswers(app);
    }

    // A drag down that starts on a sheet's screen moves a sheet the student
    // may swipe away as its grabber does: a short one snaps back, a long one
    // closes it, or from the large detent stops at the medium one. A locked
    // sheet, and one whose content is scrolled down, stay where they are.
    void swipeDownFromTheContent_data()
    {
        // Rows: dismissable sheets from their resting detent, one from the large detent, one with
        // its content scrolled down, and three sheets that a content drag must not move.
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("dismissable");
        QTest::addColumn<bool>("scrolledDown");
        QTest::addColumn<bool>("fromLarge");
        for (const char *road : {"stored chat", "detailed answer", "detailed answer's share sheet", "share sheet",
                                 "settings share sheet", "photo library", "why page", "open-source notice", "support mail"})
            QTest::newRow(road) << QString::fromLatin1(road) << true << false << false;
        QTest::newRow("settings share sheet at the large detent") << QStringLiteral("settings share sheet") << true << false << true;
        QTest::newRow("open-source notice scrolled down") << QStringLiteral("open-source notice") << true << true << false;
        for (const char *road : {"tile chat", "new chat from history", "what's new"})
            QTest::newRow(road) << QString::fromLatin1(road) << false << false << false;
    }
    void swipeDownFromTheContent()
    {
        QFETCH(QString, road);
        QFETCH(bool, dismissable);
        QFETCH(bool, scrolledDown);
        QFETCH(bool, fromLarge);
        const SheetRoad sheetRoad = sheetRoads().value(road);
        // A mail client is set for every row so that support mail opens its composer sheet.
        const MailClientSetting mailClient(true);
        AppHarness app;
        QQuickItem *sheet = openSheet(app, sheetRoad);
        QVERIFY(sheet);
        // A sheet opened over another one.
        QStringList under = shownSheets(app);
        under.removeOne(sheetRoad.sheet);
        QQuickItem *panel = ItemTree::named(sheet, QStringLiteral("sheetPanel"));
        // pullToLarge raises the panel to the large detent before the drags.
        if (fromLarge)
            QVERIFY(SheetDetents::pullToLarge(app.window(), panel));
        QVERIFY(atRest(panel));
        const QPointer<QQuickItem> screen = sheet->property("screen").value<QQuickItem *>();
        // The first visible flickable in the sheet's screen is taken as its content; when there is
        // none, contentY reads as 0 below.
        QQuickItem *scroller = ItemTree::first(screen, [](QQuickItem *item) {
            return item->inherits("QQuickFlickable") && item->isVisible();
        });
        const qreal restingTop = panelTop(sheet);
        // A point on the screen's content, clear of its bar.
        const QPoint from = panel->mapToScene(QPointF(panel->width() / 2, panel->height() * 0.4)).toPoint();
        if (scrolledDown) {
            QVERIFY(scroller);
            // Up: the content scrolls, the sheet stays.
            UserInput::drag(app.window(), from + QPoint(0, 300), from - QPoint(0, 300));
            // The 600 px upward drag must scroll the content over 300 px and stop before the
            // sheet's top is compared.
            QTRY_VERIFY(scroller->property("contentY").toReal() > 300 && !scroller->property("moving").toBool());
            QCOMPARE(panelTop(sheet), restingTop);
        }
        const qreal contentY = scroller ? scroller->property("contentY").toReal() : 0;
        const qsizetype events = app.records().firebaseAnalytics().size();
        const qsizetype requests = app.cloudFunction().requests().size();
        const ControlReactions reactions(app.window(), sheet);
        // The sheet should follow the finger only when it may be swiped away and its content is
        // not scrolled down.
        const bool moves = dismissable && !scrolledDown;

        // A short, slow drag: the sheet follows the finger, then snaps back.
        QTest::mousePress(app.window(), Qt::LeftButton, {}, from);
        // Twenty steps of 4 px, 16 ms apart, take the press 80 px down slowly. A sheet that
        // follows must have moved over 60 px by the last step; one that stays must not move at
        // all.
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(app.window(), from + QPoint(0, 4 * step), 16);
        // Measured before the release, while the finger is down.
        const qreal followed = panelTop(sheet) - restingTop;
        // The release is at from + 80 px, where the last move ended.
        QTest::mouseRelease(app.window(), Qt::LeftButton, {}, from + QPoint(0, 80), 16);
        if (moves)
            QVERIFY2(followed > 60, qPrintable(QStringLiteral("the sheet moved %1").arg(followed)));
        else
            QCOMPARE(followed, 0.0);
        // Either way the panel returns to its resting top, and the sheet stays presented.
        QTRY_COMPARE(panelTop(sheet), restingTop);
        QVERIFY(sheet->property("presented").toBool());
        if (scrolledDown)
            QVERIFY(scroller->property("contentY").toReal() < contentY);

        // A long one.
        const QPoint to(from.x(), app.window()->height() - 10);
        // Drags down to 10 px above the window's bottom edge.
        UserInput::drag(app.window(), from, to);
        if (fromLarge) {
            // From the large detent the first long drag stops at the medium one, whose top is half
            // the window height (422 for a window 844 tall); a second drag from 150 px below that
            // line then closes the sheet.
            QTRY_COMPARE(panelTop(sheet), app.window()->height() / 2.0);
            QVERIFY(sheet->property("presented").toBool());
            UserInput::drag(app.window(), QPoint(from.x(), app.window()->height() / 2 + 150), to);
        }
        if (moves) {
            // A sheet that moves must close, and its screen must be deleted within ten seconds.
            QTRY_VERIFY(!sheet->property("presented").toBool());
            QTRY_VERIFY_WITH_TIMEOUT(!screen, 10000);
        } else {
            // A sheet that stays keeps its top, presented flag and screen after 400 ms.
            QTest::qWait(400);
            QCOMPARE(panelTop(sheet), restingTop);
            QVERIFY(sheet->property("presented").toBool());
            QCOMPARE(sheet->property("screen").value<QQuickItem *>(), screen.data());
        }
        // No drag reached a control beneath, logged an event or sent a request.
        QVERIFY2(reactions.outside().isEmpty(), qPrintable(reactions.outside().join(", ") + " reacted beneath the sheet"));
        QCOMPARE(app.records().firebaseAnalytics().size(), events);
        QCOMPARE(app.cloudFunction().requests().size(), requests);

        // Sheets that stayed are closed by their own way out.
        if (!moves) {
            QVERIFY(sheetRoad.close(app, sheet));
            QTRY_VERIFY_WITH_TIMEOUT(!screen, 10000);
        }
        // The sheet beneath stays and answers: its control closes it.
        QTRY_COMPARE(shownSheets(app), under);
        // A sheet beneath, such as the detailed answer under its share sheet, must be alone and is
        // closed by the road's beneath control, which for that road is its close button.
        if (!under.isEmpty()) {
            QCOMPARE(under.size(), 1);
            QQuickItem *lower = presentedSheet(app, under.first());
            QVERIFY(lower);
            QVERIFY(UserInput::tap(app.window(), shownItem(lower, sheetRoad.beneath)));
        }
        // No sheet may remain before the app is checked.
        QTRY_COMPARE(shownSheets(app), QStringList());
        checkTheAppAnswers(app);
    }

    void overlayTakesItsTapsAndGivesTheAppBack_data() { addRoadRows(roads()); }
    // The data rows and the test build the same road map afresh, and followRoad looks up the row's
    // road by key.
    void overlayTakesItsTapsAndGivesTheAppBack() { followRoad(roads()); }

    void escapeDoesWhatTheOverlaysWayOutDoes_data() { addRoadRows(escapeRoads()); }
    // Same pattern for the Escape roads.
    void escapeDoesWhatTheOverlaysWayOutDoes() { followRoad(escapeRoads()); }

    // A tap beside the open filter menu closes the menu and does nothing else.
    void tapOutsideTheFilterMenuOnlyClosesIt_data()
    {
        // Each row names a target and how far across it to tap; 0.15 on a stored chat's row lands
        // near its left end.
        QTest::addColumn<QString>("over");
        QTest::addColumn<qreal>("across");
        QTest::newRow("a stored chat") << "historyRow-c1" << 0.15;
        QTest::newRow("a tab") << "tab-settings" << 0.5;
        QTest::newRow("the filter button") << "filterMenuButton" << 0.5;
    }
    void tapOutsideTheFilterMenuOnlyClosesIt()
    {
        QFETCH(QString, over);
        QFETCH(qreal, across);
        AppHarness app;
        CHECKED(openHistoryOfTwoKinds(app));
        QObject *menu = openFilterMenu(app);
        QVERIFY(menu);
        QQuickItem *target = app.item(over);
        QVERIFY(target);
        const int chosen = app.records().eventCount(QStringLiteral("history_message_chosen"));
        // A raw click, since the menu is expected to take it by closing.
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, pointOf(target, across));
        QTRY_VERIFY(!menu->property("visible").toBool());
        // Waits 400 ms so that delayed effects of the tap show.
        QTest::qWait(400);
        QCOMPARE(app.navigation()->selectedTab(), Tab::history);
        QVERIFY(!sheetPresented(app, QStringLiteral("readChatSheet")));
        QCOMPARE(app.records().eventCount(QStringLiteral("history_message_chosen")), chosen);
        QCOMPARE(historyOf(app)->filterPromptName(), QString());
        // Checked again after the wait: the tap must not reopen the menu.
        QVERIFY(!menu->property("visible").toBool());
        // What lay beneath answers now.
        CHECKED(openAndCloseStoredChat(app, QStringLiteral("c1"), PromptType::maths));
        checkTheAppAnswers(app);
    }

    // While a row shows Delete, a tap elsewhere, a tab's included, only hides
    // it; a tap on Delete deletes.
    void tapWhileARowShowsDelete_data()
    {
        // Only the Delete row expects a deletion; every other tap must just close the swipe.
        QTest::addColumn<QString>("over");
        QTest::addColumn<qreal>("across");
        QTest::addColumn<bool>("deletes");
        QTest::newRow("the swiped row") << "historyRow-c1" << 0.3 << false;
        QTest::newRow("another row") << "historyRow-c2" << 0.5 << false;
        QTest::newRow("the filter button") << "filterMenuButton" << 0.5 << false;
        QTest::newRow("a tab") << "tab-settings" << 0.5 << false;
        QTest::newRow("Delete") << "deleteAction" << 0.5 << true;
    }
    void tapWhileARowShowsDelete()
    {
        QFETCH(QString, over);
        QFETCH(qreal, across);
        QFETCH(bool, deletes);
        AppHarness app;
        CHECKED(openHistoryOfTwoKinds(app));
        QObject *swipe = swipeOpen(app, QStringLiteral("c1"));
        QVERIFY(swipe);
        QQuickItem *target = app.item(over);
        QVERIFY(target && target->isVisible());
        const int chosen = app.records().eventCount(QStringLiteral("history_message_chosen"));
        // A raw click at the target's point while Delete shows.
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, pointOf(target, across));
        DataStore &store = app.delegate().dependencies().dataStore();
        if (deletes) {
            QTRY_COMPARE(store.fetchConversations().value().size(), 1);
            // The list reuses a removed row's item, so the row's name outlives it.
            QTRY_COMPARE(app.item(QStringLiteral("historyListView"))->property("count").toInt(), 1);
            QCOMPARE(store.fetchConversations().value().first().id, QStringLiteral("c2"));
        } else {
            // Otherwise the swipe returns to position 0, and both chats remain after a wait.
            QTRY_COMPARE(swipe->property("position").toReal(), 0.0);
            QTest::qWait(400);
            QCOMPARE(store.fetchConversations().value().size(), 2);
            // A tap on the filter button must not open the menu while the swipe was open.
            QVERIFY(!app.rootView()->findChild<QObject *>(QStringLiteral("filterMenu"))->property("visible").toBool());
        }
        QVERIFY(!sheetPresented(app, QStringLiteral("readChatSheet")));
        // No row was chosen, so no stored chat opened.
        QCOMPARE(app.records().eventCount(QStringLiteral("history_message_chosen")), chosen);
        QCOMPARE(app.navigation()->selectedTab(), Tab::history);
        // The rows answer again.
        CHECKED(openAndCloseStoredChat(app, QStringLiteral("c2"), PromptType::essay));
        checkTheAppAnswers(app);
    }

    void quickDoubleTapOnTheWayOutActsOnce_data() { addRoadRows(doubleTapRoads()); }
    // Same pattern for the double-tap roads.
    void quickDoubleTapOnTheWayOutActsOnce() { followRoad(doubleTapRoads()); }

    // Keys typed while an overlay shows go to it, never to the chat's field
    // beneath; the field has them again once it closes.
    void keysGoOnlyToTheOverlayInFront_data() { addRoadRows(keyRoads()); }
    // Same pattern for the key roads.
    void keysGoOnlyToTheOverlayInFront() { followRoad(keyRoads()); }

    // A tap just after Read more, where the chat's close button lies, while
    // the detailed answer is still being laid out: it reaches nothing
    // beneath, and the detailed answer opens.
    void readMoreHoldsItsPlaceFromTheTap_data()
    {
        // Two ways the detailed answer can be slow to open: the renderer's pool kept busy, or an
        // answer of 160 000 characters.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("workerBusy");
        QTest::newRow("a short answer, the renderer's worker busy") << SampleAnswers::photosynthesis << true;
        QTest::newRow("a 160 KB answer") << longEssay(160 * 1000) << false;
    }
    void readMoreHoldsItsPlaceFromTheTap()
    {
        QFETCH(QString, answer);
        QFETCH(bool, workerBusy);
        AppHarness app;
        app.cloudFunction().setDefaultReply(FakeReply::answer(answer));
        // The question is sent by Return, so the chat's field keeps the keyboard.
        QQuickItem *chat = essayChatAskedByKeys(app, {QStringLiteral("Tell me more.")});
        QVERIFY(chat);
        QQuickItem *readMore = readMoreAtRest(chat);
        QVERIFY(readMore);
        QQuickItem *close = ItemTree::shownNamed(chat, QStringLiteral("closeButton"));
        QVERIFY(close);

        // A semaphore that the blocking task waits on for up to 60 seconds, shared so both the
        // task and the scope guard hold it.
        auto holding = std::make_shared<QSemaphore>();
        // Occupies a thread of the rendering worker's pool until it is released.
        if (workerBusy)
            Formulo::RenderingWorker::pool().start([holding] { holding->tryAcquire(1, 60000); });
        // Releases the semaphore if the test returns early, so the pool task does not wait out its
        // 60 seconds.
        auto letGo = qScopeGuard([holding] { holding->release(); });

        // Read more is the overlay for the snapshot: every other control, the chat's close button
        // among them, must stay still.
        const ControlReactions reactions(app.window(), readMore);
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, UserInput::centreOf(readMore));
        // A long answer's sheet rises at once; it waits for no layout.
        if (answer.size() > 16 * 1024)
            QVERIFY(presentedSheet(app, QStringLiteral("detailedSheet")));
        // 50 ms later the detailed sheet is either not yet presented or still rising; the tap on
        // the close button lands in that window.
        QTest::qWait(50);
        const QQuickItem *rising = presentedSheet(app, QStringLiteral("detailedSheet"));
        QVERIFY(!rising || rising->property("progress").toReal() < 1);
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, UserInput::centreOf(close));
        QStringList reacted = reactions.outside();
        // What holds the detailed answer's place took it.
        reacted.removeAll(QStringLiteral("detailedPlaceHolder"));
        // Apart from detailedPlaceHolder, nothing may react to the tap at the close button's
        // point.
        QVERIFY2(reacted.isEmpty(), qPrintable(reacted.join(", ") + " reacted beneath Read more"));

        // dismiss stops the guard from releasing a second time, and the release below frees the
        // pool.
        letGo.dismiss();
        holding->release();
        QQuickItem *sheet = nullptr;
        QTRY_VERIFY((sheet = presentedSheet(app, QStringLiteral("detailedSheet"))));
        QVERIFY(sheetOpen(app, sheet));
        QVERIFY(sheet->property("presented").toBool());
        // The chat sheet is still presented with the same chat, so the tap did not close it.
        QVERIFY(sheetPresented(app, QStringLiteral("chatSheet")));
        QCOMPARE(app.screen(QStringLiteral("chatSheet")), chat);
        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(sheet, QStringLiteral("closeButton"))));
        QTRY_COMPARE(sheet->property("progress").toReal(), 0.0);
        // The chat's close button answers once the detailed sheet has fallen.
        QVERIFY(UserInput::tap(app.window(), close));
        QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("chatSheet")), 10000);
        checkTheAppAnswers(app);
    }

    // A quick double click on a control that asks first shows its question:
    // the second press lands outside the opening dialog and does nothing.
    // Once it is open, a tap outside closes it and leaves the chat as it was.
    void doubleClickShowsTheQuestion_data()
    {
        // One row per control that asks before acting.
        QTest::addColumn<bool>("tutor");
        QTest::newRow("the chat's close button, with unsent text") << false;
        QTest::newRow("the tutor's new-chat button") << true;
    }
    void doubleClickShowsTheQuestion()
    {
        QFETCH(bool, tutor);
        AppHarness app;
        // The tutor row uses an answered tutor, and the other row an essay chat with unsent
        // "Rivers", so that its close button asks.
        QQuickItem *chat = tutor ? answeredTutor(app) : essayChatWithUnsentText(app);
        QVERIFY(chat);
        const QPointer<QQuickItem> shown = chat;
        auto *frame = chat->findChild<ChatFrameViewModel *>();
        const QString typed = frame->inputText();
        const qsizetype rows = messagesOf(chat)->messages()->count();
        const char *name = tutor ? "newChatDialog" : "endChatDialog";
        QObject *dialog = doubleClickAsking(app, chat, tutor ? QStringLiteral("newChatButton") : QStringLiteral("closeButton"), name);
        QVERIFY(dialog);
        // Waits past the double-click interval plus 100 ms, so any late effect of the second click
        // has shown before the dialog is checked.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        QVERIFY(dialog->property("opened").toBool());

        // Over the chat's bar, away from its button.
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, QPoint(40, 26));
        // The click at (40, 26), outside the dialog, closes it.
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QTest::qWait(300);
        // The chat survives with its text and rows unchanged.
        QVERIFY(shown);
        QCOMPARE(frame->inputText(), typed);
        QCOMPARE(messagesOf(chat)->messages()->count(), rows);
        // The essay chat is still open and is then ended through its question.
        if (!tutor) {
            QVERIFY(sheetPresented(app, QStringLiteral("chatSheet")));
            QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(chat, QStringLiteral("closeButton"))));
            QTRY_VERIFY(dialog->property("opened").toBool());
            QVERIFY(UserInput::tap(app.window(), dialog->findChild<QQuickItem *>(QStringLiteral("dialogAction"))));
            QTRY_VERIFY_WITH_TIMEOUT(!app.screen(QStringLiteral("chatSheet")), 10000);
        }
        checkTheAppAnswers(app);
    }
};

// QTEST_MAIN creates the application object and runs every private slot, initTestCase first.
QTEST_MAIN(TestOverlayTaps)

} // namespace tst_OverlayTaps

#include "tst_OverlayTaps.moc"
