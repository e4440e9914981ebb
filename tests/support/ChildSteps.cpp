/*
 * Steps shared by the child helper programs. They poll the QML item tree with QTest::qWaitFor
 * until the splash, tabs and screens appear, and report a failed step on stderr. They end in
 * readyUntilEnded, which prints the "ready" the parent waits for and then acts on command lines
 * from stdin. skipFirstLaunch writes to the store named by the launch, so it must run after the
 * launch.
 */
#include "support/ChildSteps.h"

#include "app/AppLaunch.h"
#include "common/KeyValueStore.h"
#include "support/ItemTree.h"
#include "support/UserInput.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace ChildSteps {

bool failed(const char *step)
{
    // The program's file name prefixes the message, so the parent's forwarded stderr shows which
    // helper failed. It returns false so a caller can return it directly.
    std::fprintf(stderr, "%s: %s\n", qPrintable(QFileInfo(QCoreApplication::applicationFilePath()).fileName()), step);
    return false;
}

QQuickItem *shown(QQuickItem *root, const QString &objectName)
{
    QQuickItem *found = nullptr;
    const bool laidOut = QTest::qWaitFor([&] {
        found = ItemTree::shownNamed(root, objectName);
        // An item that exists but has zero width is not laid out yet, so the wait goes on.
        return found != nullptr && found->width() > 0;
    }, 10000);
    return laidOut ? found : nullptr;
}

void skipFirstLaunch()
{
    KeyValueStore::standard().set(true, QStringLiteral("launchedBefore"));
    KeyValueStore::standard().set(QCoreApplication::applicationVersion(), QStringLiteral("whatsNewVersion"));
}

QQuickItem *openTab(QQuickWindow *window, const QString &tab, const QString &host)
{
    QQuickItem *root = window->contentItem();
    // Waits up to 20 s; a splash that does not exist yet counts as not ended.
    if (!QTest::qWaitFor([root] {
            QQuickItem *splash = ItemTree::named(root, QStringLiteral("splash"));
            return splash && !splash->isVisible();
        }, 20000)) {
        failed("the splash never ended");
        return nullptr;
    }
    if (!UserInput::tap(window, shown(root, tab))) {
        failed("no such tab");
        return nullptr;
    }
    QQuickItem *screen = nullptr;
    const bool showing = QTest::qWaitFor([&] {
        QQuickItem *shownHost = ItemTree::shownNamed(root, host);
        screen = shownHost ? shownHost->property("screen").value<QQuickItem *>() : nullptr;
        return screen != nullptr;
    }, 10000);
    // The screen is still returned here, and it is null.
    if (!showing)
        failed("the tab never showed its screen");
    return screen;
}

bool untilStill(QQuickWindow *window)
{
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    // Each swapped frame restarts the timer. The wait succeeds once 500 ms pass with no frame,
    // checked for up to 40 s. The connection is removed before returning because the lambda holds
    // a local by reference.
    const QMetaObject::Connection frames =
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&sinceFrame] { sinceFrame.restart(); });
    const bool still = QTest::qWaitFor([&sinceFrame] { return sinceFrame.elapsed() >= 500; }, 40000);
    QObject::disconnect(frames);
    return still ? true : failed("the window never stopped drawing");
}

int readyUntilEnded(QGuiApplication &app, AppLaunch &launch)
{
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, &app, [&launch, &commands] {
        // Each wake-up reads up to 63 bytes and treats them, trimmed, as one command; anything
        // other than the two known commands is ignored.
        char line[64] = {};
        const ssize_t length = ::read(STDIN_FILENO, line, sizeof line - 1);
        // An input closed stays readable: it would wake the loop for ever.
        if (length <= 0) {
            commands.setEnabled(false);
            return;
        }
        const QByteArray command = QByteArray(line, int(length)).trimmed();
        if (command == "close")
            launch.window()->close();
        else if (command == "quit key")
            QTest::keySequence(launch.window(), QKeySequence(QKeySequence::Quit));
    });
    // Stdout to a pipe is buffered, so the flush is what lets the parent see "ready" now.
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

} // namespace ChildSteps
