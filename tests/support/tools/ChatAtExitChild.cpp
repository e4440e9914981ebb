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
#include "common/KeyValueStore.h"
#include "support/ItemTree.h"
#include "support/UserInput.h"
#include "views/Chat/MessagesViewModel.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

namespace {

bool failed(const char *step)
{
    std::fprintf(stderr, "ChatAtExitChild: %s\n", step);
    return false;
}

QQuickItem *shown(QQuickItem *root, const QString &objectName)
{
    QQuickItem *found = nullptr;
    const bool laidOut = QTest::qWaitFor([&] {
        found = ItemTree::shownNamed(root, objectName);
        return found != nullptr && found->width() > 0;
    }, 10000);
    return laidOut ? found : nullptr;
}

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

// The tutor tab's chat once the splash has gone and the tab shows.
QQuickItem *tutorChat(QQuickWindow *window)
{
    QQuickItem *root = window->contentItem();
    if (!QTest::qWaitFor([root] {
            QQuickItem *splash = ItemTree::named(root, QStringLiteral("splash"));
            return splash && !splash->isVisible();
        }, 20000)) {
        failed("the splash never ended");
        return nullptr;
    }
    if (!UserInput::tap(window, shown(root, QStringLiteral("tab-tutor")))) {
        failed("no tutor tab");
        return nullptr;
    }
    QQuickItem *chat = nullptr;
    const bool showing = QTest::qWaitFor([&] {
        QQuickItem *host = ItemTree::shownNamed(root, QStringLiteral("tutorHost"));
        chat = host ? host->property("screen").value<QQuickItem *>() : nullptr;
        return chat != nullptr;
    }, 10000);
    if (!showing)
        failed("the tutor tab never showed its chat");
    return chat;
}

bool chatTwice(QQuickWindow *window, bool untilShown)
{
    QQuickItem *chat = tutorChat(window);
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
    AppLaunch launch;
    // Launched before, with this version's news seen: the tabs show once the splash ends.
    KeyValueStore::standard().set(true, QStringLiteral("launchedBefore"));
    KeyValueStore::standard().set(QCoreApplication::applicationVersion(), QStringLiteral("whatsNewVersion"));
    const bool untilShown = !app.arguments().contains(QStringLiteral("typesetting"));
    if (!launch.start() || !chatTwice(launch.window(), untilShown))
        return 3;

    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, &app, [&launch] {
        char line[64] = {};
        const ssize_t length = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (length > 0 && QByteArray(line, int(length)).trimmed() == "close")
            launch.window()->close();
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
