// Runs the app as main() runs it, under whatever file-size limit it was
// started with: finds the stored chats named on its command line in the
// history, asks the tutor one question in the tutor tab (whose store writes
// may fail) and waits for its answer to show, finds the stored chats still
// listed, prints "ready", and then waits to be ended: by SIGTERM or SIGINT,
// or by the line "close" on its input, which closes the window.
//
// Usage: FileSizeLimitChild <stored conversation id>... (the tutor is the emulator the environment names)

#include "app/AppLaunch.h"
#include "app/QuitOnSignals.h"
#include "support/ChildSteps.h"
#include "support/ItemTree.h"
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

bool historyLists(QQuickWindow *window, const QStringList &ids)
{
    QQuickItem *history = ChildSteps::openTab(window, QStringLiteral("tab-history"), QStringLiteral("historyHost"));
    if (!history)
        return false;
    for (const QString &id : ids)
        if (!shown(history, QStringLiteral("historyRow-") + id))
            return failed("a stored chat is not listed");
    return true;
}

bool askTheTutor(QQuickWindow *window)
{
    QQuickItem *chat = ChildSteps::openTab(window, QStringLiteral("tab-tutor"), QStringLiteral("tutorHost"));
    auto *messages = chat ? chat->property("messagesViewModel").value<MessagesViewModel *>() : nullptr;
    if (!messages)
        return chat ? failed("no conversation") : false;
    if (!QTest::qWaitFor([messages] { return messages->messages()->count() > 0; }, 10000))
        return failed("no greeting");
    if (!UserInput::tap(window, shown(chat, QStringLiteral("inputField"))))
        return failed("no input field");
    UserInput::type(window, QStringLiteral("How big is a circle?"));
    if (!UserInput::tap(window, shown(chat, QStringLiteral("sendButton"))))
        return failed("no send button");
    const bool answered = QTest::qWaitFor([messages] {
        return messages->messages()->count() >= 3 && !messages->isWaitingAnswer()
            && messages->messages()->rows().constLast().kind() == Message::Kind::assistant;
    }, 20000);
    if (!answered)
        return failed("no answer");
    const bool answerShown = QTest::qWaitFor([chat] {
        return ItemTree::shownNamed(chat, QStringLiteral("answerBubble"))
            || ItemTree::shownNamed(chat, QStringLiteral("answerCard"));
    }, 10000);
    return answerShown ? true : failed("the answer is not shown");
}

} // namespace

int main(int argc, char *argv[])
{
    QuitOnSignals::ignoreFileSizeLimit();
    QGuiApplication app(argc, argv);
    QuitOnSignals::install();
    const QStringList ids = app.arguments().mid(1);
    int code = 0;
    {
        AppLaunch launch;
        ChildSteps::skipFirstLaunch();
        if (!launch.start() || !historyLists(launch.window(), ids) || !askTheTutor(launch.window())
            || !historyLists(launch.window(), ids))
            return 3;
        code = ChildSteps::readyUntilEnded(app, launch);
    }
    return AppLaunch::endProcess(code);
}
