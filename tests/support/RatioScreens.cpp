#include "support/RatioScreens.h"

#include "support/RatioTwoRun.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace RatioScreens {

namespace {

// Set by the run that started the display, so its ratio-2 run draws there too.
constexpr char displayVariable[] = "VARLO_SNAPSHOT_DISPLAY";

pid_t serverPid = 0;

void stopServer()
{
    if (serverPid <= 0)
        return;
    ::kill(serverPid, SIGTERM);
    ::waitpid(serverPid, nullptr, 0);
    serverPid = 0;
}

// Starts Xvfb on a free display number, which it names on the pipe once it
// takes clients; "" when it did not.
QByteArray startServer()
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const QByteArray writeEnd = QByteArray::number(pipeEnds[1]);
    const pid_t pid = ::fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        // Never outlives the test, even when the test crashes.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(pipeEnds[0]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        // Room for a 390 by 844 point window at ratio 2.
        ::execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.constData(), "-screen", "0", "1000x1800x24",
                 "-nolisten", "tcp", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    serverPid = pid;
    std::atexit(stopServer);

    QByteArray number;
    pollfd readable{pipeEnds[0], POLLIN, 0};
    while (!number.endsWith('\n') && ::poll(&readable, 1, 20000) > 0) {
        char c;
        if (::read(pipeEnds[0], &c, 1) != 1)
            break;
        number.append(c);
    }
    ::close(pipeEnds[0]);
    number = number.trimmed();
    if (number.isEmpty()) {
        std::fprintf(stderr, "RatioScreens: Xvfb did not start\n");
        stopServer();
        return {};
    }
    return ':' + number;
}

} // namespace

bool install()
{
    QByteArray display = qgetenv(displayVariable);
    if (display.isEmpty()) {
        display = startServer();
        if (display.isEmpty())
            return false;
        qputenv(displayVariable, display);
    }
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("QT_QUICK_BACKEND");
    qputenv("QSG_RHI_BACKEND", "opengl");
    return true;
}

QList<qreal> ratios()
{
    return {RatioTwoRun::isThisRun() ? 2.0 : 1.0};
}

QScreen *screen(qreal ratio)
{
    QScreen *primary = QGuiApplication::primaryScreen();
    return primary && qFuzzyCompare(primary->devicePixelRatio(), ratio) ? primary : nullptr;
}

} // namespace RatioScreens
