// The main thread's longest stall while a reply arrives in a chat, driven as
// the student drives the app (the real launch, the whole root view, mouse and
// keys, the tutor a fake function on loopback): every reply holds twenty
// equations of mixed kinds that the app has not seen before. The first reply
// after the launch; the time the student reads it, while the chat draws the
// prompt once beneath itself (from the answer drawn until that is done);
// the second reply, which brings the rating prompt over the chat (watched
// until the prompt is at rest and a second after, while its blurred
// backdrop shows), then later ones in the same chat; on the OpenGL scene
// graph the app draws with (with Mesa's shader cache warm, and fresh as on
// the first session after installing), and on the software one for
// comparison. Each run is a child process of its own. Stalls are the longest gaps between the
// ticks of a 1 ms timer, from the send to the answer's row drawn, waited
// for in a running event loop. Last, a floor for the prompt's lines: the
// same kinds drawn in a window of Qt Quick alone, nothing drawn ahead.
// `DISPLAY=:N build/bench/reply_stall_bench [runs] [--opengl-only]` with Xvfb
// on :N. Not a test: prints figures.

#include "ChatFrames.h"
#include "EquationAnswers.h"
#include "LoopWait.h"
#include "ShaderCaches.h"
#include "Spread.h"
#include "StallWatch.h"

#include "support/AppHarness.h"
#include "support/ItemTree.h"
#include "support/RatingPromptSteps.h"
#include "support/UserInput.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>
#include <QTest>

#include <algorithm>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

namespace {

constexpr int replies = 12;
constexpr double firstTarget = 16;
constexpr double promptTarget = 50;
constexpr double laterTarget = 12;
// While the student reads an answer, a key they type must show within two frames.
constexpr double readingTarget = 33;
// The reply that earns the rating prompt, counted from the first.
constexpr int promptReply = 2;
// How long the prompt's backdrop is watched once the prompt is at rest.
constexpr int promptWatchMs = 1000;

struct Stall
{
    double longest = 0;
    // The most CPU time the main thread spent between two ticks: its own work.
    double busy = 0;
};

// Sends a question; the longest stall from the send until the answer's
// preview, the `previews`th, is drawn, and with `untilPrompt` until the
// rating prompt is at rest and has shown a while; nothing when it never is.
std::optional<Stall> ask(AppHarness &app, QQuickItem *chat, int previews, bool untilPrompt)
{
    std::optional<StallWatch> watch;
    const bool shown = sendAndAwaitPreview(app, chat, previews, [&watch] { watch.emplace(); }, SendHook::beforeTheKey);
    if (shown && untilPrompt) {
        QQuickItem *layer = ItemTree::named(chat, QStringLiteral("ratingLayer"));
        if (!layer || !waitInLoop([layer] { return layer->isVisible() && layer->y() == 0; }, 10000))
            return std::nullopt;
        waitInLoop([] { return false; }, promptWatchMs);
    }
    return shown ? std::optional(Stall{watch->longest(), watch->longestBusy()}) : std::nullopt;
}

// While the student reads the first answer, the chat draws the rating
// prompt once beneath itself: the longest stall from the answer drawn until
// that is done and the chat has settled. The software scene graph compiles
// no shaders and draws nothing so: the same second of reading is watched.
std::optional<Stall> readFirstAnswer(QQuickWindow *window, QQuickItem *chat)
{
    StallWatch watch;
    QQuickItem *warmUp = ItemTree::named(chat, QStringLiteral("promptWarmUp"));
    if (!warmUp)
        return std::nullopt;
    if (window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        waitInLoop([] { return false; }, 1000);
    else if (!waitInLoop([warmUp] { return warmUp->property("done").toBool(); }, 10000))
        return std::nullopt;
    waitInLoop([] { return false; }, 300);
    return Stall{watch.longest(), watch.longestBusy()};
}

// The same steps in prose without equations: the floor under the figures.
QString proseAnswer(int seed)
{
    QString text = QStringLiteral("Title: Worked example\nFirst we read the question carefully and note what is "
                                  "given and what is asked.\n\n");
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("Step %1 gives the value %2 as the number we need.\n\n").arg(i + 1).arg(seed * 97 + i);
    return text + QStringLiteral("That is the answer.");
}

// One chat of `replies` replies; prints the scene graph and each reply's stall.
int child(bool equations)
{
    AppHarness app;
    if (!app.launchToTabs())
        return 1;
    QStringList answers;
    for (int reply = 1; reply <= replies; ++reply)
        answers.append(equations ? twentyEquationAnswer(reply) : proseAnswer(reply));
    QQuickItem *chat = openEssayChat(app, answers);
    if (!chat)
        return 1;
    QTest::qWait(600);

    QJsonArray stalls, busy;
    Stall reading;
    for (int reply = 1; reply <= replies; ++reply) {
        const std::optional<Stall> stall = ask(app, chat, reply, reply == promptReply);
        if (!stall)
            return 1;
        stalls.append(stall->longest);
        busy.append(stall->busy);
        // The second question earns the rating prompt, shown over the chat.
        if (reply == promptReply && !closeRatingPrompt(app, chat))
            return 1;
        if (reply == 1) {
            const std::optional<Stall> stall = readFirstAnswer(app.window(), chat);
            if (!stall)
                return 1;
            reading = *stall;
        } else {
            QTest::qWait(600); // the row's motion ends
        }
    }
    const bool openGL = app.window()->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL;
    const QJsonObject figures{{QStringLiteral("openGL"), openGL}, {QStringLiteral("stalls"), stalls},
                              {QStringLiteral("busy"), busy},
                              {QStringLiteral("reading"), reading.longest}, {QStringLiteral("readingBusy"), reading.busy}};
    std::printf("%s\n", QJsonDocument(figures).toJson(QJsonDocument::Compact).constData());
    return 0;
}

struct Run
{
    bool openGL = false;
    QList<double> stalls;
    QList<double> busy;
    double reading = 0;
    double readingBusy = 0;
};

std::optional<Run> runChild(const QString &backend, const QString &answers, QProcessEnvironment environment)
{
    QProcess process;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), backend);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child"), answers});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return std::nullopt;
    const QJsonObject figures =
        QJsonDocument::fromJson(process.readAllStandardOutput().trimmed().split('\n').last()).object();
    Run run{figures[QStringLiteral("openGL")].toBool(), {}, {}, figures[QStringLiteral("reading")].toDouble(),
            figures[QStringLiteral("readingBusy")].toDouble()};
    for (const QJsonValue &stall : figures[QStringLiteral("stalls")].toArray())
        run.stalls.append(stall.toDouble());
    for (const QJsonValue &stall : figures[QStringLiteral("busy")].toArray())
        run.busy.append(stall.toDouble());
    return run.stalls.size() == replies && run.busy.size() == replies ? std::optional(run) : std::nullopt;
}

// The longest stall while the prompt's kinds rise in a window of Qt Quick
// alone (blurred_card_window), in a child of its own.
std::optional<double> cardWindowStall(QProcessEnvironment environment)
{
    QProcess process;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/blurred_card_window"));
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return std::nullopt;
    bool read = false;
    const double stall = process.readAllStandardOutput().trimmed().toDouble(&read);
    return read ? std::optional(stall) : std::nullopt;
}

// The stalls, against the target on their median when there is one (a
// floor has none: it is read beside the figures, not judged), and the main
// thread's own work in them.
void report(const char *what, const QList<double> &stalls, const QList<double> &busy, std::optional<double> target)
{
    const Spread all = spread(stalls);
    const Spread own = spread(busy);
    std::printf("  %s: %.1f / %.1f / %.1f ms over %lld", what, all.min, all.median, all.max,
                static_cast<long long>(stalls.size()));
    if (target)
        std::printf(" (target median <= %.0f: %s)", *target, all.median <= *target ? "met" : "missed");
    std::printf("; own work %.1f / %.1f / %.1f ms\n", own.min, own.median, own.max);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == QLatin1String("child")) {
        QStandardPaths::setTestModeEnabled(true);
        return child(arguments.value(2) != QLatin1String("prose"));
    }
    const int runs = qMax(1, arguments.value(1, QStringLiteral("3")).toInt());
    std::printf("Longest main-thread stall while a reply of 20 new varied equations arrives; %d runs of %d replies "
                "each; min / median / max\n", runs, replies);
    QStringList backends{QString(), QStringLiteral("software")};
    if (arguments.contains(QStringLiteral("--opengl-only")))
        backends.removeLast();
    ShaderCaches caches;
    // The warm cache is filled by one unmeasured run.
    runChild(QString(), QStringLiteral("equations"), caches.environment(ShaderCaches::warm));
    struct Kind
    {
        QString backend;
        ShaderCaches::Temperature cache;
    };
    QList<Kind> kinds;
    for (const QString &backend : backends) {
        kinds.append({backend, ShaderCaches::warm});
        // Mesa's shaders are the OpenGL scene graph's.
        if (backend.isEmpty())
            kinds.append({backend, ShaderCaches::cold});
    }
    for (const Kind &kind : kinds) {
      for (const QString &answers : {QStringLiteral("equations"), QStringLiteral("prose")}) {
        QList<double> first, reading, prompt, later, firstBusy, readingBusy, promptBusy, laterBusy;
        bool openGL = false;
        for (int index = 0; index < runs; ++index) {
            const std::optional<Run> run = runChild(kind.backend, answers, caches.environment(kind.cache));
            if (!run) {
                std::printf("  a run failed\n");
                continue;
            }
            openGL = run->openGL;
            first.append(run->stalls.first());
            firstBusy.append(run->busy.first());
            reading.append(run->reading);
            readingBusy.append(run->readingBusy);
            prompt.append(run->stalls.at(promptReply - 1));
            promptBusy.append(run->busy.at(promptReply - 1));
            later.append(run->stalls.mid(promptReply));
            laterBusy.append(run->busy.mid(promptReply));
        }
        std::printf("%s scene graph%s, %s\n", openGL ? "OpenGL" : "software",
                    openGL ? (kind.cache == ShaderCaches::warm ? ", Mesa's shader cache warm" : ", a fresh shader cache")
                           : "",
                    answers == QLatin1String("prose") ? "floor: the same replies in prose without equations" : "20 equations a reply");
        if (first.isEmpty())
            continue;
        const bool floor = answers == QLatin1String("prose");
        const auto judged = [floor](double target) { return floor ? std::nullopt : std::optional(target); };
        report("first reply after launch          ", first, firstBusy, judged(firstTarget));
        report("reading it: prompt drawn unseen   ", reading, readingBusy, judged(readingTarget));
        report("the reply that brings the prompt  ", prompt, promptBusy, judged(promptTarget));
        report("later replies                     ", later, laterBusy, judged(laterTarget));
        std::fflush(stdout);
      }
    }
    // Beside the prompt's lines: the same kinds, drawn first as the card
    // rises, with nothing drawn ahead; Mesa's cache warmed by two runs (the
    // blur's sizes follow the rise, so one run leaves some unbuilt).
    for (int fill = 0; fill < 2; ++fill)
        cardWindowStall(caches.environment(ShaderCaches::warm));
    std::printf("floor: the prompt's kinds rising in a window of Qt Quick alone, nothing drawn ahead\n");
    for (const ShaderCaches::Temperature cache : {ShaderCaches::warm, ShaderCaches::cold}) {
        QList<double> stalls;
        for (int index = 0; index < runs; ++index) {
            if (const std::optional<double> stall = cardWindowStall(caches.environment(cache)))
                stalls.append(*stall);
        }
        if (stalls.size() < runs)
            std::printf("  a run failed\n");
        if (stalls.isEmpty())
            continue;
        const Spread all = spread(stalls);
        std::printf("  %s shader cache: %.1f / %.1f / %.1f ms over %lld\n", ShaderCaches::name(cache), all.min,
                    all.median, all.max, static_cast<long long>(stalls.size()));
    }
    return 0;
}
