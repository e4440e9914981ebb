/*
 * Step helpers for tests that save a tutor answer. answeredTutorChat plants cloud replies, opens
 * the tutor tab, asks a question and waits for the answer card. openSaveDialog taps that card's
 * share and save buttons and returns Qt Quick's file dialog once it is open and still. The dialog
 * lookups search the window's visible items each time they are called rather than keeping a
 * pointer. Each step returns false or null as soon as a tap or a wait fails.
 */
#include "support/SaveDialogSteps.h"

#include "support/AppHarness.h"
#include "support/FakeReply.h"
#include "support/ItemTree.h"
#include "support/SampleAnswers.h"
#include "support/UserInput.h"
#include "views/Chat/MessagesViewModel.h"

#include <QQuickItem>
#include <QTest>

bool answeredTutorChat(AppHarness &app)
{
    // The queued reply answers the question; the default reply serves any later call, including
    // the one that yields the "Circles" title waited for below.
    app.cloudFunction().enqueue(FakeReply::answer(SampleAnswers::plainCard));
    app.cloudFunction().setDefaultReply(FakeReply::answer(QStringLiteral(R"({"title": "Circles", "category": "math"})")));
    if (!UserInput::tap(app.window(), app.item(QStringLiteral("tab-tutor"))))
        return false;
    QQuickItem *tutor = app.screen(QStringLiteral("tutorHost"));
    auto *messages = tutor->property("messagesViewModel").value<MessagesViewModel *>();
    // Generous: the first launch of a busy machine takes its time.
    if (!QTest::qWaitFor([messages] { return messages->messages()->count() > 0; }, 15000)
        || !UserInput::tap(app.window(), ItemTree::shownNamed(tutor, QStringLiteral("inputField"))))
        return false;
    UserInput::type(app.window(), QStringLiteral("How big is a circle?"));
    // The title check shows the default reply was used; the answer card shows the plain card
    // answer was laid out. Each wait allows up to 20 seconds.
    return UserInput::tap(app.window(), ItemTree::shownNamed(tutor, QStringLiteral("sendButton")))
           && QTest::qWaitFor([messages] { return messages->title() == QStringLiteral("Circles"); }, 20000)
           && QTest::qWaitFor([&] { return ItemTree::shownNamed(tutor, QStringLiteral("answerCard")); }, 20000);
}

QObject *openSaveDialog(AppHarness &app)
{
    // Assumes answeredTutorChat has already left an answer card on the tutor screen.
    QQuickItem *card = ItemTree::shownNamed(app.screen(QStringLiteral("tutorHost")), QStringLiteral("answerCard"));
    // Waits for the save action to appear and then for the window to stop moving before tapping,
    // so the tap lands on the item where it will stay.
    if (!UserInput::tap(app.window(), ItemTree::shownNamed(card, QStringLiteral("shareButton")))
        || !QTest::qWaitFor([&] { return ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("saveAction")); })
        || !UserInput::waitForStill(app.window())
        || !UserInput::tap(app.window(), ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("saveAction"))))
        return nullptr;
    return shownSaveDialog(app);
}

QObject *drawnSaveDialog(AppHarness &app)
{
    // The dialog object is not an item, so it is found through its first visible child item whose
    // parent is QQuickFileDialogImpl.
    QQuickItem *item = ItemTree::first(app.window()->contentItem(), [](QQuickItem *item) {
        return item->isVisible() && item->parent() && item->parent()->inherits("QQuickFileDialogImpl");
    });
    return item ? item->parent() : nullptr;
}

bool saveDialogOpened(AppHarness &app)
{
    QObject *drawn = drawnSaveDialog(app);
    // Open means the dialog reports opened and its file name field is shown.
    return drawn && drawn->property("opened").toBool() && saveDialogNameField(app);
}

QObject *shownSaveDialog(AppHarness &app)
{
    // qWaitFor's default timeout of 5 seconds applies here; the dialog is returned only once it is
    // open and nothing is moving.
    return QTest::qWaitFor([&] { return saveDialogOpened(app); }) && UserInput::waitForStill(app.window())
               ? drawnSaveDialog(app)
               : nullptr;
}

QQuickItem *saveDialogNameField(AppHarness &app)
{
    return ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("fileNameTextField"));
}
