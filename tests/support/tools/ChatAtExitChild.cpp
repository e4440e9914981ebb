// Runs the app as main() runs it, holds two turns of a chat in the tutor tab
// with the mouse and keys, prints "ready", and then waits to be ended: by
// SIGTERM or SIGINT, or by the line "close" on its input, which closes the
// window. The chat's second answer is not titled yet, so the closing chat
// asks for its title as the app ends. With "typesetting", "ready" comes as
// soon as the second answer is handled, while it may still be typesetting.
//
// Usage: ChatAtExitChild [typesetting] (the tutor is the emulator the environment names)

#include "app/AppLaunch.h"
#include "app/QuitOnSignals.h"
#include "support/ChildSteps.h"
#include "support/UserInput.h"
#include "views/Chat/MessagesViewModel.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

using ChildSteps::failed;
using ChildSteps::shown;

namespace {

// Types the question into the chat and taps send; true once its answer is
// handled, and once it shows unless `untilShown` is false.
bool ask(QQuickWindow *window, QQuickItem *chat, MessagesViewModel &messages, const QString &question,
         bool untilShown = true)
{
    const int before = messages.messages()->count();
    if (!UserInput::tap(window, shown(chat, QStringLiteral("inputField"))))
        return failed("no input field");
    UserInput::type(window, question);
    if (!UserInput::tap(window, shown(chat, QStringLiteral("sendButton"))))
        return failed("no send button");
    if (!untilShown)
        return QTest::qWaitFor([&] { return messages.needUpdateTitle(); }, 20000) ? true : failed("no answer");
    const bool answered = QTest::qWaitFor([&] {
        return messages.messages()->count() >= before + 2 && !messages.isWaitingAnswer();
    }, 20000);
    return answered && messages.messages()->rows().constLast().kind() == Message::Kind::assistant
        ? true
        : failed("no answer");
}

bool chatTwice(QQuickWindow *window, bool untilShown)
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
    if (!ask(window, chat, *messages, QStringLiteral("And of radius 3?"), untilShown))
        return false;
    return messages->needUpdateTitle() ? true : failed("the second answer needs no title");
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QuitOnSignals::install();
    const bool untilShown = !app.arguments().contains(QStringLiteral("typesetting"));
    int code = 0;
    {
        AppLaunch launch;
        ChildSteps::skipFirstLaunch();
        if (!launch.start() || !chatTwice(launch.window(), untilShown))
            return 3;
        code = ChildSteps::readyUntilEnded(app, launch);
    }
    return AppLaunch::endProcess(code);
}
