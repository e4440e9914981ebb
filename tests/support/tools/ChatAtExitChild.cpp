// Runs the app as main() runs it, holds two turns of a chat in the tutor tab
// with the mouse and keys, prints "ready", and then waits to be ended: by
// SIGTERM or SIGINT, or by the line "close" on its input, which closes the
// window. The chat's second answer is not titled yet, so the closing chat
// asks for its title as the app ends. With "typesetting", "ready" comes as
// soon as the second answer is handled, while it may still be typesetting;
// with "pending", as soon as the second question is sent, its answer awaited.
// With "stored", it holds no chat: it taps a long stored chat in the history
// instead, and says "ready" at once, while the chat is still being read and
// made ready to show. With "warm-up", it holds no chat either: it says
// "ready" once the window is made, before the converter warms up.
// With "still", it shows the history tab and "ready" waits until the window
// draws no more frames, its launch and its motion over.
// With "slowed" beside "typesetting" or "warm-up", each conversion from the
// long answer's (or the warm-up's) first on takes 300 ms longer and, as it
// starts, prints "converting <nanoseconds on the steady clock>".
//
// Usage: ChatAtExitChild [typesetting | pending | stored | warm-up] [slowed] [still]
// (the tutor is the emulator the environment names)

#include "app/AppLaunch.h"
#include "app/QuitOnSignals.h"
#include "formulo/MathJax.h"
#include "formulo/RenderingWorker.h"
#include "services/DataStore/CoreDataContainer.h"
#include "support/AwaitWrite.h"
#include "support/ChildSteps.h"
#include "support/ItemTree.h"
#include "support/UserInput.h"
#include "views/Chat/MessagesViewModel.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThreadPool>
#include <QtQml/qqmlextensionplugin.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

using ChildSteps::failed;
using ChildSteps::shown;

namespace {

using namespace std::chrono_literals;

std::atomic<bool> slowing = false;

// Reports and slows each conversion once `slowing` is set.
void slowEachConversion()
{
    Formulo::MathJax::setConversionStartHook([] {
        if (!slowing)
            return;
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("converting %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
        std::fflush(stdout);
        std::this_thread::sleep_for(300ms);
    });
}

// How far a turn goes before the child goes on.
enum class Until { shown, handled, sent };

// Types the question into the chat and taps send; true once it is sent, its
// answer handled, or that answer shown, as `until` says.
bool ask(QQuickWindow *window, QQuickItem *chat, MessagesViewModel &messages, const QString &question,
         Until until = Until::shown)
{
    const int before = messages.messages()->count();
    if (!UserInput::tap(window, shown(chat, QStringLiteral("inputField"))))
        return failed("no input field");
    UserInput::type(window, question);
    if (!UserInput::tap(window, shown(chat, QStringLiteral("sendButton"))))
        return failed("no send button");
    if (until == Until::sent)
        return messages.isWaitingAnswer() ? true : failed("the question was not sent");
    if (until == Until::handled)
        return QTest::qWaitFor([&] { return messages.needUpdateTitle(); }, 20000) ? true : failed("no answer");
    const bool answered = QTest::qWaitFor([&] {
        return messages.messages()->count() >= before + 2 && !messages.isWaitingAnswer();
    }, 20000);
    return answered && messages.messages()->rows().constLast().kind() == Message::Kind::assistant
        ? true
        : failed("no answer");
}

bool chatTwice(QQuickWindow *window, Until secondTurn, bool slowed)
{
    QQuickItem *chat = ChildSteps::openTab(window, QStringLiteral("tab-tutor"), QStringLiteral("tutorHost"));
    auto *messages = chat ? chat->property("messagesViewModel").value<MessagesViewModel *>() : nullptr;
    if (!messages)
        return chat ? failed("no conversation") : false;
    if (!QTest::qWaitFor([messages] { return messages->messages()->count() > 0; }, 10000))
        return failed("no greeting");
    if (!ask(window, chat, *messages, QStringLiteral("How big is a circle?")))
        return false;
    // The first answer is titled with the first save.
    if (!QTest::qWaitFor([messages] { return !messages->needUpdateTitle(); }, 10000))
        return failed("no first title");
    if (slowed) {
        // The long answer's conversions alone are slowed: the warm-up ends first.
        if (!Formulo::RenderingWorker::pool().waitForDone(60000))
            return failed("the warm-up never ended");
        slowing = true;
    }
    if (!ask(window, chat, *messages, QStringLiteral("And of radius 3?"), secondTurn))
        return false;
    if (secondTurn == Until::sent)
        return true;
    return messages->needUpdateTitle() ? true : failed("the second answer needs no title");
}

// A question and an answer of a few megabytes, stored before the app starts.
bool storeLongChat()
{
    CoreDataContainer store(false);
    const ConversationStorageModel conversation{QStringLiteral("stored"), QDateTime::currentDateTime(),
                                                QStringLiteral("Stored essay"),
                                                ConversationStorageModel::PromptType::essay};
    const QString answer = QStringLiteral("Title: A long essay\n")
                         + QStringLiteral("A paragraph that weighs each source with care, and says why. ").repeated(12)
                               .append(QStringLiteral("\n\n")).repeated(4000);
    const QList<MessageStorageModel> messages{
        {QStringLiteral("m0"), 0, MessageStorageModel::Contetn::assistant(QStringLiteral("What shall we write?"))},
        {QStringLiteral("m1"), 1, MessageStorageModel::Contetn::user(QStringLiteral("An essay, please"))},
        {QStringLiteral("m2"), 2, MessageStorageModel::Contetn::assistant(answer)}};
    const bool stored =
        !awaitWrite([&](QObject *context, DataStore::Completion done) { store.saveConversation(conversation, context, done); })
        && !awaitWrite([&](QObject *context, DataStore::Completion done) {
               store.saveMessages(messages, conversation.id, context, done);
           });
    return stored ? true : failed("the long chat was not stored");
}

// Taps the stored chat in the history; true once its sheet is making its screen.
bool openStoredChat(QQuickWindow *window)
{
    QQuickItem *history = ChildSteps::openTab(window, QStringLiteral("tab-history"), QStringLiteral("historyHost"));
    if (!history)
        return false;
    if (!UserInput::tap(window, shown(history, QStringLiteral("historyRow-stored"))))
        return failed("no stored chat in the history");
    const bool opening = QTest::qWaitFor([window] {
        const QQuickItem *sheet = ItemTree::named(window->contentItem(), QStringLiteral("readChatSheet"));
        return sheet && sheet->property("screen").value<QQuickItem *>();
    }, 10000);
    return opening ? true : failed("the stored chat never opened");
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QuitOnSignals::install();
    const QStringList arguments = app.arguments();
    const bool stored = arguments.contains(QStringLiteral("stored"));
    const bool warmUp = arguments.contains(QStringLiteral("warm-up"));
    const bool slowed = arguments.contains(QStringLiteral("slowed"));
    if (slowed)
        slowEachConversion();
    slowing = slowed && warmUp;
    int code = 0;
    {
        AppLaunch launch;
        ChildSteps::skipFirstLaunch();
        if (stored && !storeLongChat())
            return 3;
        if (!launch.start())
            return 3;
        // The converter warms up on its own once the window's first frame is out.
        if (stored && !openStoredChat(launch.window()))
            return 3;
        const Until secondTurn = arguments.contains(QStringLiteral("typesetting")) ? Until::handled
                               : arguments.contains(QStringLiteral("pending"))   ? Until::sent
                                                                                 : Until::shown;
        if (!stored && !warmUp && !chatTwice(launch.window(), secondTurn, slowed))
            return 3;
        // Home's tutor button turns for ever; the history tab draws nothing at rest.
        if (arguments.contains(QStringLiteral("still"))
            && (!ChildSteps::openTab(launch.window(), QStringLiteral("tab-history"), QStringLiteral("historyHost"))
                || !ChildSteps::untilStill(launch.window())))
            return 3;
        code = ChildSteps::readyUntilEnded(app, launch);
    }
    return AppLaunch::endProcess(code);
}
