// The main thread's longest stall at a chat's first touches, driven as the
// student drives the app (the real launch as a returning student, the whole
// root view, mouse and keys), first use included:
//  - Home as the splash fades out: from the first frame that shows Home
//    until the splash has gone, the other tabs are made behind Home and the
//    window has settled;
//  - opening a chat sheet from a task tile: from the tap until the sheet is
//    open at rest with its greeting drawn, the tile tapped once the launch's
//    work has ended, and tapped as soon as Home shows (on the first frame
//    that draws it beneath the fading splash); a tap that opens nothing is
//    counted;
//  - the first letter typed in that sheet (at once when the tile was tapped
//    as soon as Home showed), and in the tutor's field: from the key until
//    the screen has drawn it and settled;
//  - an answer's share sheet, from the tap on Share until it has settled,
//    then its first "Save to File": from the tap until Qt's save dialog is
//    open and has settled;
//  - floors: a later letter in the tutor's field; Qt's save dialog made and
//    opened in a program of Qt Quick alone (save_dialog_window).
// Every road runs with Mesa's shader cache warm and with a fresh one, as on
// the first session after installing.
// Each road runs in a child process of its own, the roads interleaved, so a
// busy neighbour slows each alike. Stalls are the longest gaps between the
// ticks of a 1 ms timer, waited for in a running event loop; beside each,
// the most CPU time the main thread spent between two ticks ("own work").
// `DISPLAY=:N build/bench/first_touch_bench [runs]` with Xvfb on :N, on the
// OpenGL scene graph. Not a test: prints figures for people to read.

#include "LoopWait.h"
#include "ShaderCaches.h"
#include "Spread.h"
#include "StallWatch.h"

#include "common/chat/CategoryModel.h"
#include "formulo/RenderingWorker.h"
#include "support/AppHarness.h"
#include "support/ChatScreen.h"
#include "support/ItemTree.h"
#include "support/SaveDialogSteps.h"
#include "support/UserInput.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtQml/qqmlextensionplugin.h>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <functional>
#include <optional>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

namespace {

constexpr double target = 33; // two frames
// What a student leaves between two touches: what the last one set going
// (the launch's warm-up, a sheet's greeting, a fade) has ended by then.
constexpr int pauseMs = 1500;

struct Stall
{
    double longest = 0;
    double busy = 0;
};

void pause(int milliseconds = pauseMs)
{
    waitInLoop([] { return false; }, milliseconds);
}

// Runs the loop until a frame synchronised while `shows` held is on screen:
// the scene is synchronised with the main thread waiting, so `shows` may
// read the items.
bool onScreen(QQuickWindow *window, const std::function<bool()> &shows)
{
    std::atomic<bool> synced = false;
    std::atomic<bool> swapped = false;
    const auto sync = QObject::connect(
            window, &QQuickWindow::afterSynchronizing, window,
            [&] {
                if (!synced && shows())
                    synced = true;
            },
            Qt::DirectConnection);
    const auto swap = QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [&] {
                if (synced)
                    swapped = true;
            },
            Qt::DirectConnection);
    const bool shown = waitInLoop([&] { return swapped.load(); }, 10000);
    QObject::disconnect(sync);
    QObject::disconnect(swap);
    return shown;
}

// Types one letter into the focused field; the stall until it is drawn and settled.
Stall typeLetter(QQuickWindow *window)
{
    StallWatch watch;
    QTest::keyClick(window, 'q');
    drawnAndSettled(window, 2, 500);
    return {watch.longest(), watch.longestBusy()};
}

// The app launched as a returning student, its start-up work ended.
bool launched(AppHarness &app)
{
    if (!app.launchToTabs())
        return false;
    Formulo::RenderingWorker::pool().waitForDone();
    pause();
    return true;
}

bool sheetAtRest(AppHarness &app)
{
    QQuickItem *sheet = app.item(QStringLiteral("chatSheet"));
    QQuickItem *chat = app.screen(QStringLiteral("chatSheet"));
    return sheet && chat && sheet->property("progress").toReal() == 1.0 && chatRowCount(chat) == 1;
}

// Taps the tile and, once its chat sheet rests, types the first letter,
// after a pause when `pauses`: the stalls of both, and whether the tap
// opened the sheet at all.
std::optional<QJsonObject> openAndType(AppHarness &app, QQuickItem *tile, bool pauses)
{
    StallWatch opening;
    QTest::mouseClick(app.window(), Qt::LeftButton, {}, UserInput::centreOf(tile));
    if (!waitInLoop([&] { return sheetAtRest(app); }, 10000) || !drawnAndSettled(app.window(), 2, 0))
        return QJsonObject{{QStringLiteral("opened"), false}};
    const Stall open{opening.longest(), opening.longestBusy()};
    if (pauses)
        pause();
    QQuickItem *field = ItemTree::shownNamed(app.screen(QStringLiteral("chatSheet")), QStringLiteral("inputField"));
    if (!field || !field->hasActiveFocus())
        return std::nullopt;
    const Stall key = typeLetter(app.window());
    return QJsonObject{{QStringLiteral("opened"), true},
                       {QStringLiteral("open"), open.longest}, {QStringLiteral("openBusy"), open.busy},
                       {QStringLiteral("key"), key.longest}, {QStringLiteral("keyBusy"), key.busy}};
}

const QString essayTile = QStringLiteral("tile_%1").arg(int(CategoryModel::essay));

// The sheet road: a tile's chat opened once the launch's work has ended, then its first letter.
std::optional<QJsonObject> sheetRoad()
{
    AppHarness app;
    if (!launched(app))
        return std::nullopt;
    QQuickItem *tile = ItemTree::named(app.screen(QStringLiteral("typeHost")), essayTile);
    if (!tile || !UserInput::waitForDrawn(app.window()))
        return std::nullopt;
    return openAndType(app, tile, true);
}

// The hasty road: a tile tapped on the first frame that draws Home beneath
// the fading splash, the first letter typed as soon as the sheet rests.
std::optional<QJsonObject> hastyRoad()
{
    AppHarness app;
    app.plantReturningStudent();
    if (!app.launch())
        return std::nullopt;
    QQuickItem *splash = app.item(QStringLiteral("splash"));
    QQuickItem *tile = nullptr;
    if (!splash || !onScreen(app.window(), [&] {
            tile = ItemTree::shownNamed(app.window()->contentItem(), essayTile);
            return tile && splash->opacity() < 1;
        }))
        return std::nullopt;
    return openAndType(app, tile, false);
}

// The tutor road: the tutor's tab, its field tapped, its first letter, then a later one.
std::optional<QJsonObject> tutorRoad()
{
    AppHarness app;
    if (!launched(app) || !UserInput::tap(app.window(), app.item(QStringLiteral("tab-tutor"))))
        return std::nullopt;
    pause();
    QQuickItem *field = ItemTree::shownNamed(app.screen(QStringLiteral("tutorHost")), QStringLiteral("inputField"));
    if (!UserInput::tap(app.window(), field))
        return std::nullopt;
    pause();
    if (!field->hasActiveFocus())
        return std::nullopt;
    const Stall first = typeLetter(app.window());
    pause();
    const Stall later = typeLetter(app.window());
    return QJsonObject{{QStringLiteral("key"), first.longest}, {QStringLiteral("keyBusy"), first.busy},
                       {QStringLiteral("later"), later.longest}, {QStringLiteral("laterBusy"), later.busy}};
}

// The save road: the tutor's answer shared, then "Save to File" tapped for
// the first time: the stalls of both taps.
std::optional<QJsonObject> saveRoad()
{
    AppHarness app;
    if (!launched(app) || !answeredTutorChat(app))
        return std::nullopt;
    pause();
    QQuickItem *card = ItemTree::shownNamed(app.screen(QStringLiteral("tutorHost")), QStringLiteral("answerCard"));
    QQuickItem *share = ItemTree::shownNamed(card, QStringLiteral("shareButton"));
    if (!share)
        return std::nullopt;
    StallWatch sharing;
    QTest::mouseClick(app.window(), Qt::LeftButton, {}, UserInput::centreOf(share));
    if (!waitInLoop([&] { return ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("saveAction")); }, 10000)
        || !drawnAndSettled(app.window(), 2, 300))
        return std::nullopt;
    const Stall shared{sharing.longest(), sharing.longestBusy()};
    pause();
    QQuickItem *save = ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("saveAction"));
    StallWatch opening;
    QTest::mouseClick(app.window(), Qt::LeftButton, {}, UserInput::centreOf(save));
    if (!waitInLoop([&] { return saveDialogOpened(app); }, 10000) || !drawnAndSettled(app.window(), 2, 300))
        return std::nullopt;
    return QJsonObject{{QStringLiteral("share"), shared.longest}, {QStringLiteral("shareBusy"), shared.busy},
                       {QStringLiteral("open"), opening.longest()}, {QStringLiteral("openBusy"), opening.longestBusy()}};
}

// The launch road: Home as the splash fades out and the tabs not shown are made.
std::optional<QJsonObject> homeRoad()
{
    AppHarness app;
    app.plantReturningStudent();
    if (!app.launch())
        return std::nullopt;
    QQuickItem *splash = app.item(QStringLiteral("splash"));
    if (!splash || !onScreen(app.window(), [splash] { return splash->opacity() < 1; }))
        return std::nullopt;
    StallWatch settling;
    if (!waitInLoop([&] { return !splash->isVisible() && app.tabsBehindHomeMade(); }, 10000)
        || !drawnAndSettled(app.window(), 2, 300))
        return std::nullopt;
    return QJsonObject{{QStringLiteral("settle"), settling.longest()},
                       {QStringLiteral("settleBusy"), settling.longestBusy()}};
}

int child(const QString &road)
{
    QStandardPaths::setTestModeEnabled(true);
    const std::optional<QJsonObject> figures = road == QLatin1String("home")    ? homeRoad()
                                               : road == QLatin1String("sheet") ? sheetRoad()
                                               : road == QLatin1String("hasty") ? hastyRoad()
                                               : road == QLatin1String("save")  ? saveRoad()
                                                                                : tutorRoad();
    if (!figures)
        return 1;
    std::printf("%s\n", QJsonDocument(*figures).toJson(QJsonDocument::Compact).constData());
    return 0;
}

// The floor under the first "Save to File": Qt's dialog in a program of Qt Quick alone.
const char *const dialogFloorRoad = "dialog";

std::optional<QJsonObject> runChild(const QString &road, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (road == QLatin1String(dialogFloorRoad))
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/save_dialog_window"), QStringList());
    else
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child"), road});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return std::nullopt;
    const QJsonObject figures =
        QJsonDocument::fromJson(process.readAllStandardOutput().trimmed().split('\n').last()).object();
    return figures.isEmpty() ? std::nullopt : std::optional(figures);
}

struct Line
{
    const char *label;
    const char *road;
    const char *key;
    bool judged;
    ShaderCaches::Temperature cache;
    QList<double> stalls;
    QList<double> busy;
};

void report(const Line &line)
{
    const Spread all = spread(line.stalls);
    const Spread own = spread(line.busy);
    std::printf("  %-58s %s cache %6.1f / %6.1f / %6.1f ms", line.label, ShaderCaches::name(line.cache), all.min,
                all.median, all.max);
    if (line.judged)
        std::printf(" (target median <= %.0f: %s)", target, all.median <= target ? "met" : "missed");
    std::printf("; own work %.1f / %.1f / %.1f ms\n", own.min, own.median, own.max);
}

const char *graphicsApiName()
{
    QQuickWindow window;
    return window.rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL ? "OpenGL" : "not OpenGL";
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == QLatin1String("child"))
        return child(arguments.value(2));
    const int runs = qMax(1, arguments.value(1, QStringLiteral("5")).toInt());
    QList<Line> lines;
    for (ShaderCaches::Temperature cache : {ShaderCaches::warm, ShaderCaches::cold}) {
        lines += QList<Line>{
            {"Home as the splash fades out, the tabs behind made", "home", "settle", true, cache, {}, {}},
            {"opening a chat sheet from a tile", "sheet", "open", true, cache, {}, {}},
            {"first letter typed in that sheet", "sheet", "key", true, cache, {}, {}},
            {"a tile tapped as soon as Home shows: its sheet opening", "hasty", "open", true, cache, {}, {}},
            {"  then the first letter, typed as soon as it rests", "hasty", "key", true, cache, {}, {}},
            {"first letter typed in the tutor's field", "tutor", "key", true, cache, {}, {}},
            {"an answer's share sheet opening", "save", "share", true, cache, {}, {}},
            {"  then its first \"Save to File\": the save dialog opening", "save", "open", true, cache, {}, {}},
            {"floor: a later letter in the tutor's field", "tutor", "later", false, cache, {}, {}},
            {"floor: Qt's save dialog alone, in a window of Qt Quick", dialogFloorRoad, "open", false, cache, {}, {}},
        };
    }
    const QList<const char *> roads{"home", "sheet", "hasty", "tutor", "save", dialogFloorRoad};
    ShaderCaches caches;
    // The warm cache is filled by one unmeasured run of each road.
    for (const char *road : roads)
        runChild(QString::fromLatin1(road), caches.environment(ShaderCaches::warm));
    int failed = 0;
    QMap<ShaderCaches::Temperature, int> hastyTaps, hastyMisses;
    for (int run = 0; run < runs; ++run) {
        for (ShaderCaches::Temperature cache : {ShaderCaches::warm, ShaderCaches::cold}) {
            for (const char *road : roads) {
                const std::optional<QJsonObject> figures = runChild(QString::fromLatin1(road), caches.environment(cache));
                if (!figures) {
                    ++failed;
                    continue;
                }
                if (qstrcmp(road, "hasty") == 0) {
                    ++hastyTaps[cache];
                    if (!(*figures)[QStringLiteral("opened")].toBool()) {
                        ++hastyMisses[cache];
                        continue;
                    }
                } else if (figures->contains(QStringLiteral("opened")) && !(*figures)[QStringLiteral("opened")].toBool()) {
                    ++failed;
                    continue;
                }
                for (Line &line : lines) {
                    if (qstrcmp(line.road, road) != 0 || line.cache != cache)
                        continue;
                    const QString key = QString::fromLatin1(line.key);
                    line.stalls.append((*figures)[key].toDouble());
                    line.busy.append((*figures)[key + QStringLiteral("Busy")].toDouble());
                }
            }
        }
    }
    std::printf("Longest main-thread stall at the launch's end and a chat's first touches (scene graph: %s); %d interleaved runs, "
                "each road a process of its own, Mesa's shader cache warm and fresh; min / median / max\n",
                graphicsApiName(), runs);
    if (failed)
        std::printf("  %d runs failed\n", failed);
    for (ShaderCaches::Temperature cache : {ShaderCaches::warm, ShaderCaches::cold}) {
        std::printf("  a tile tapped as soon as Home shows, %s cache: %d of %d taps opened nothing (target: none)\n",
                    ShaderCaches::name(cache), hastyMisses.value(cache), hastyTaps.value(cache));
    }
    for (const Line &line : lines) {
        if (!line.stalls.isEmpty())
            report(line);
    }
    return 0;
}
