// The main thread's longest stall and the peak resident growth while huge
// answers travel the app's roads, driven as a student drives the app (the
// whole root view, mouse and keys, the tutor a fake function on loopback):
//  - a reply arrives: from the send to the answer's row shown;
//  - "Read more": from the tap to the detailed sheet open at rest, and to
//    its body's rows ready;
//  - both with Mesa's shader cache warm, and for the short control answer
//    also fresh, as on the first session after installing;
//  - a stored chat, after a restart: one process stores the conversation, a
//    fresh one launches on that store; from the tap on its history row until
//    its sheet rests with every row and equation drawn and the window has
//    stopped drawing (and the time from the tap to the rows made and ready
//    to show); with Mesa's shader cache warm, and fresh as on the first
//    session after installing.
// Each figure comes from a child process of its own. Stalls are the longest
// gaps between the ticks of a 1 ms timer; beside each, the most CPU time the
// main thread spent between two ticks ("busy"), the part of a stall that is
// the app's own work rather than waiting for a core. Every watch waits in a
// running event loop: QTest's wait sleeps 10 ms a turn, which it would count.
// Drawn as students see it: the OpenGL scene graph (on Xvfb, Mesa's software
// OpenGL with its threaded render loop); QT_QUICK_BACKEND=software compares
// the software renderer. Not a test: prints figures.

#include "ChatFrames.h"
#include "EquationAnswers.h"
#include "LoopWait.h"
#include "ProcessMemory.h"
#include "ShaderCaches.h"
#include "Spread.h"
#include "StallWatch.h"

#include "app/AppDelegate.h"
#include "app/Dependencies.h"
#include "services/DataStore/DataStore.h"
#include "support/AppHarness.h"
#include "support/AwaitWrite.h"
#include "support/FakeReply.h"
#include "support/ItemTree.h"
#include "support/RatingPromptSteps.h"
#include "support/UserInput.h"
#include "views/Chat/MessagesViewModel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>
#include <QTest>

#include <cstdio>
#include <functional>
#include <optional>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

namespace {

constexpr double mb = 1e6;

// Starts the peak anew from the resident size now.
double resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    return statusBytes("VmRSS:");
}

// Paragraphs of prose, now and then with inline equations or a list, new
// numbers in each, until the text reaches `bytes`.
QString paragraphs(qsizetype bytes)
{
    QString text = QStringLiteral("Title: A long essay\n");
    for (int paragraph = 1; text.size() < bytes; ++paragraph) {
        if (paragraph % 10 == 0)
            text += QStringLiteral("So the sum $S_{%1} = \\sum_{k=1}^{%1} k^2$ grows, and $\\frac{%1}{%2}$ with it.\n\n")
                        .arg(paragraph).arg(paragraph + 1);
        else if (paragraph % 7 == 0)
            text += QStringLiteral("- the first point of part %1\n- the second point\n- the third point\n\n").arg(paragraph);
        else
            text += QStringLiteral("Paragraph %1 of the essay reads the sources **carefully**, weighs what each of "
                                   "them says about the question, and sets out in plain words why the argument "
                                   "holds, where it is weak, and what a careful reader would ask next about it "
                                   "before going on. ").arg(paragraph).repeated(7).append(QStringLiteral("\n\n"));
    }
    return text;
}

// One paragraph of prose, no blank line anywhere.
QString oneParagraph(qsizetype bytes)
{
    QString text = QStringLiteral("Title: One long paragraph\n");
    for (int sentence = 1; text.size() < bytes; ++sentence)
        text += QStringLiteral("Sentence %1 goes on about the question without a break. ").arg(sentence);
    return text;
}

QString manyX()
{
    return QStringLiteral("Title: Many x\n") + QStringLiteral("$x$ ").repeated(10000);
}

QString manyFractions()
{
    QString text = QStringLiteral("Title: Fractions\n");
    for (int i = 1; i <= 2000; ++i)
        text += QStringLiteral("$\\frac{%1}{%2}$ ").arg(i).arg(i + 1);
    return text;
}

struct Case
{
    const char *name;
    std::function<QStringList()> answers;
    double stallTarget; // ms
    double peakTarget;  // MB of growth over the chat before the first question; 0 when none
    bool arrives = true; // false: only reopened from the history
    double processPeakTarget = 0; // MB of the whole process since its launch; 0 when none
    double arrivalTarget = 0; // ms for the reply's arrival when it differs from the stall target
    double arrivalStallTarget() const { return arrivalTarget > 0 ? arrivalTarget : stallTarget; }
};

const QList<Case> &cases()
{
    static const QList<Case> all{
        // What the roads cost by themselves on this machine's software renderer:
        // the floor under every figure below.
        {"control: a short answer", [] {
             return QStringList{QStringLiteral("Title: Short\n")
                                + QStringLiteral("A plain sentence of the answer. ").repeated(12)};
         }, 50, 100},
        {"200 KB of paragraphs", [] { return QStringList{paragraphs(200 * 1000)}; }, 50, 100, true, 300},
        {"600 paragraphs, 1 MB", [] { return QStringList{paragraphs(1000 * 1000)}; }, 50, 100, true, 0, 40},
        {"one 1 MB paragraph", [] { return QStringList{oneParagraph(1000 * 1000)}; }, 50, 100, true, 0, 40},
        {"10,000 $x$", [] { return QStringList{manyX()}; }, 50, 100},
        {"2,000 fractions", [] { return QStringList{manyFractions()}; }, 50, 100},
        {"5 MB of paragraphs", [] { return QStringList{paragraphs(5 * 1000 * 1000)}; }, 100, 400},
        // The first reply after the start, then a second one of other equations,
        // which brings the rating prompt (the later replies' 12 ms are
        // reply_stall_bench's).
        {"20 varied equations, twice", [] { return QStringList{twentyEquationAnswer(1), twentyEquationAnswer(2)}; }, 16, 0},
        {"10 answers of 10 equations", [] {
             QStringList answers;
             for (int i = 1; i <= 10; ++i)
                 answers.append(tenEquationAnswer(i));
             return answers;
         }, 16, 0, false},
    };
    return all;
}

// A sheet holding `screen` is open and at rest.
bool sheetAtRest(QQuickItem *screen)
{
    for (QQuickItem *item = screen; item; item = item->parentItem()) {
        const QVariant progress = item->property("progress");
        if (progress.isValid() && item->property("presented").isValid())
            return progress.toReal() == 1.0;
    }
    return false;
}

// The fake function answers from a thread of its own, as the real one
// answers from elsewhere: reading a request of megabytes costs the app's
// main thread nothing. Script its replies before.
class FunctionApart
{
public:
    explicit FunctionApart(FakeCloudFunction &function) : function(function)
    {
        thread.start();
        function.moveToThread(&thread);
    }
    ~FunctionApart()
    {
        QMetaObject::invokeMethod(&function, [this] { function.moveToThread(QCoreApplication::instance()->thread()); },
                                  Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }

private:
    FakeCloudFunction &function;
    QThread thread;
};

void print(const QJsonObject &figures)
{
    std::printf("%s\n", QJsonDocument(figures).toJson(QJsonDocument::Compact).constData());
}

int arrival(const Case &road)
{
    AppHarness app;
    if (!app.launchToTabs())
        return 1;
    const QStringList answers = road.answers();
    QQuickItem *chat = openEssayChat(app, answers);
    const FunctionApart apart(app.cloudFunction());
    if (!chat)
        return 1;
    QTest::qWait(300);
    // The chat's first keystroke loads the send button's shadow and its
    // shader compiler, for good: before the peak is taken, as it is no part
    // of any reply's road.
    if (!UserInput::tap(app.window(), ItemTree::named(chat, QStringLiteral("inputField"))))
        return 1;
    QTest::keyClick(app.window(), 'q');
    QTest::qWait(600);

    const double launchPeak = statusBytes("VmHWM:");
    const double before = resetPeak();
    QJsonObject figures;
    QQuickItem *readMore = nullptr;
    for (int answer = 1; answer <= answers.size(); ++answer) {
        // The watch starts once the question is sent, as the reply's road begins.
        std::optional<StallWatch> watch;
        if (!sendAndAwaitPreview(app, chat, answer, [&watch] { watch.emplace(); }, SendHook::afterTheKey, &readMore,
                                 600000))
            return 1;
        const QString name = answer == 1 ? QStringLiteral("arrival") : QStringLiteral("arrivalAgain");
        figures[name] = watch->longest();
        figures[name + QStringLiteral("Busy")] = watch->longestBusy();
        if (answer == 2 && !closeRatingPrompt(app, chat))
            return 1;
        QTest::qWait(600); // the row's motion ends
    }
    {
        StallWatch watch;
        QElapsedTimer sinceTap;
        if (!UserInput::waitForDrawn(app.window()))
            return 1;
        sinceTap.start();
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, UserInput::centreOf(readMore));
        QQuickItem *detailed = nullptr;
        if (!waitInLoop([&] {
                return (detailed = ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("detailedAnswer")))
                    && sheetAtRest(detailed);
            }, 600000) || !UserInput::waitForDrawn(app.window()))
            return 1;
        figures[QStringLiteral("readMoreRisen")] = sinceTap.nsecsElapsed() / 1e6;
        // The answer's rows too: a long answer's come from the worker.
        if (!waitInLoop([&] { return detailed->property("rows").value<QObject *>()->property("ready").toBool(); }, 600000)
            || !UserInput::waitForDrawn(app.window()))
            return 1;
        figures[QStringLiteral("readMoreFilled")] = sinceTap.nsecsElapsed() / 1e6;
        figures[QStringLiteral("readMore")] = watch.longest();
        figures[QStringLiteral("readMoreBusy")] = watch.longestBusy();
    }
    figures[QStringLiteral("peakGrowth")] = (statusBytes("VmHWM:") - before) / mb;
    figures[QStringLiteral("processPeak")] = qMax(launchPeak, statusBytes("VmHWM:")) / mb;
    print(figures);
    return 0;
}

// The conversation as a finished chat leaves it: a question and each answer.
bool storeConversation(DataStore &store, const QStringList &answers)
{
    const ConversationStorageModel conversation{QStringLiteral("stored"), QDateTime::currentDateTime(),
                                                QStringLiteral("Stored essay"),
                                                ConversationStorageModel::PromptType::essay};
    if (awaitWrite([&](QObject *context, DataStore::Completion done) { store.saveConversation(conversation, context, done); }))
        return false;
    QList<MessageStorageModel> messages{{QStringLiteral("greeting"), 0, MessageStorageModel::Contetn::assistant(QStringLiteral("Hello! What shall we write?"))}};
    for (const QString &answer : answers) {
        const int order = int(messages.size());
        messages.append({QStringLiteral("q%1").arg(order), order, MessageStorageModel::Contetn::user(QStringLiteral("A question"))});
        messages.append({QStringLiteral("a%1").arg(order), order + 1, MessageStorageModel::Contetn::assistant(answer)});
    }
    return !awaitWrite([&](QObject *context, DataStore::Completion done) {
        store.saveMessages(messages, conversation.id, context, done);
    });
}

// The conversation stored by a launch of the app in `folder`, which then ends.
int store(const Case &road, const QString &folder)
{
    AppHarness app(folder);
    return app.launchToTabs() && storeConversation(app.delegate().dependencies().dataStore(), road.answers()) ? 0 : 1;
}

int stored(const Case &road, const QString &folder)
{
    AppHarness app(folder);
    if (!app.launchToTabs())
        return 1;
    const QStringList answers = road.answers();
    if (!UserInput::tap(app.window(), app.item(QStringLiteral("tab-history"))))
        return 1;
    QQuickItem *row = nullptr;
    if (!QTest::qWaitFor([&] { return (row = app.item(QStringLiteral("historyRow-stored"))) != nullptr; }, 5000))
        return 1;
    QTest::qWait(600);

    const double before = resetPeak();
    const int rows = 1 + 2 * int(answers.size());
    QJsonObject figures;
    {
        StallWatch watch;
        QElapsedTimer sinceTap;
        sinceTap.start();
        if (!UserInput::tap(app.window(), row))
            return 1;
        QQuickItem *chat = nullptr;
        if (!waitInLoop([&] {
                return (chat = app.screen(QStringLiteral("readChatSheet"))) && chatRowCount(chat) == rows
                    && chat->property("readyToShow").toBool();
            }, 600000))
            return 1;
        figures[QStringLiteral("tapToRows")] = sinceTap.nsecsElapsed() / 1e6;
        // Drawing that follows the rise (an equation's picture made late) is on the road too.
        if (!waitInLoop([&] { return sheetAtRest(chat); }, 10000) || !quietInLoop(app.window(), 300, 10000))
            return 1;
        figures[QStringLiteral("tapToQuiet")] = sinceTap.nsecsElapsed() / 1e6;
        figures[QStringLiteral("stored")] = watch.longest();
        figures[QStringLiteral("storedBusy")] = watch.longestBusy();
    }
    figures[QStringLiteral("peakGrowth")] = (statusBytes("VmHWM:") - before) / mb;
    print(figures);
    return 0;
}

std::optional<QJsonObject> runChild(const QString &road, int index, const QString &folder = QString(),
                                   const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {road, QString::number(index), folder});
    if (!child.waitForFinished(1200000) || child.exitCode() != 0) {
        std::printf("  %s of case %d failed\n", qPrintable(road), index);
        return std::nullopt;
    }
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    return QJsonDocument::fromJson(lines.last()).object();
}

// Stores the case's conversation in one launch, then reopens it in another.
std::optional<QJsonObject> reopenAfterRestart(int index, const QProcessEnvironment &environment)
{
    const QTemporaryDir folder;
    if (!runChild(QStringLiteral("store"), index, folder.path()))
        return std::nullopt;
    return runChild(QStringLiteral("stored"), index, folder.path(), environment);
}

QString spreadText(const QList<double> &values)
{
    return values.isEmpty() ? QStringLiteral("-") : spread(values).text(1);
}

QString verdict(const QList<double> &values, double target)
{
    if (values.isEmpty())
        return QStringLiteral("?");
    return spread(values).median <= target ? QStringLiteral("met") : QStringLiteral("missed");
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4) {
        QStandardPaths::setTestModeEnabled(true);
        if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
            QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        const Case &road = cases().at(arguments[2].toInt());
        if (arguments[1] == QLatin1String("arrival"))
            return arrival(road);
        if (arguments[1] == QLatin1String("store"))
            return store(road, arguments[3]);
        if (arguments[1] == QLatin1String("stored"))
            return stored(road, arguments[3]);
        return 2;
    }
    // [runs] [case numbers, from 0, comma-separated]
    const int runs = arguments.size() >= 2 ? qMax(1, arguments[1].toInt()) : 3;
    const QStringList chosen = arguments.size() >= 3 ? arguments[2].split(u',') : QStringList();
    std::printf("Huge answers on the app's roads (%s), %d runs each: min / median / max; targets on the median\n",
                qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") ? "OpenGL scene graph" : qgetenv("QT_QUICK_BACKEND").constData(),
                runs);
    ShaderCaches caches;
    // The warm cache is filled by unmeasured runs: a reopening, and the
    // control's arrival and "Read more", which the arrivals' runs (all on the
    // warm cache) would otherwise fill in their first.
    reopenAfterRestart(int(cases().size() - 1), caches.environment(ShaderCaches::warm));
    runChild(QStringLiteral("arrival"), 0, QString(), caches.environment(ShaderCaches::warm));
    const QList<ShaderCaches::Temperature> temperatures{ShaderCaches::warm, ShaderCaches::cold};
    for (qsizetype index = 0; index < cases().size(); ++index) {
        if (!chosen.isEmpty() && !chosen.contains(QString::number(index)))
            continue;
        const Case &road = cases().at(index);
        QList<double> arrivals, arrivalsAgain, readMores, arrivalPeaks;
        QList<double> readMoreRisen, readMoreFilled, processPeaks;
        QList<double> arrivalsBusy, readMoresBusy;
        // The control once more on a fresh shader cache: the first reply and
        // "Read more" of a student's first session. What their drawing code
        // costs does not grow with the answer.
        QList<double> freshArrivals, freshReadMores;
        struct Reopened
        {
            QList<double> stalls, busy, tapToRows, tapToQuiet, peaks;
        };
        QMap<ShaderCaches::Temperature, Reopened> reopened;
        for (int run = 0; run < runs; ++run) {
            if (road.arrives) {
                if (const std::optional<QJsonObject> figures = runChild(QStringLiteral("arrival"), int(index), QString(),
                                                                        caches.environment(ShaderCaches::warm))) {
                    arrivals.append((*figures)[QStringLiteral("arrival")].toDouble());
                    arrivalsBusy.append((*figures)[QStringLiteral("arrivalBusy")].toDouble());
                    if (figures->contains(QStringLiteral("arrivalAgain")))
                        arrivalsAgain.append((*figures)[QStringLiteral("arrivalAgain")].toDouble());
                    readMores.append((*figures)[QStringLiteral("readMore")].toDouble());
                    readMoresBusy.append((*figures)[QStringLiteral("readMoreBusy")].toDouble());
                    arrivalPeaks.append((*figures)[QStringLiteral("peakGrowth")].toDouble());
                    readMoreRisen.append((*figures)[QStringLiteral("readMoreRisen")].toDouble());
                    readMoreFilled.append((*figures)[QStringLiteral("readMoreFilled")].toDouble());
                    processPeaks.append((*figures)[QStringLiteral("processPeak")].toDouble());
                }
            }
            if (road.arrives && index == 0) {
                if (const std::optional<QJsonObject> figures = runChild(QStringLiteral("arrival"), int(index), QString(),
                                                                        caches.environment(ShaderCaches::cold))) {
                    freshArrivals.append((*figures)[QStringLiteral("arrival")].toDouble());
                    freshReadMores.append((*figures)[QStringLiteral("readMore")].toDouble());
                }
            }
            for (ShaderCaches::Temperature cache : temperatures) {
                const std::optional<QJsonObject> figures = reopenAfterRestart(int(index), caches.environment(cache));
                if (!figures)
                    continue;
                Reopened &into = reopened[cache];
                into.stalls.append((*figures)[QStringLiteral("stored")].toDouble());
                into.busy.append((*figures)[QStringLiteral("storedBusy")].toDouble());
                into.tapToRows.append((*figures)[QStringLiteral("tapToRows")].toDouble());
                into.tapToQuiet.append((*figures)[QStringLiteral("tapToQuiet")].toDouble());
                into.peaks.append((*figures)[QStringLiteral("peakGrowth")].toDouble());
            }
        }
        std::printf("%s (%lld characters)\n", road.name, static_cast<long long>(road.answers().join(QString()).size()));
        if (!arrivals.isEmpty()) {
            std::printf("  reply arrives, longest stall %s ms (target <= %.0f: %s); busy %s ms\n",
                        qPrintable(spreadText(arrivals)), road.arrivalStallTarget(),
                        qPrintable(verdict(arrivals, road.arrivalStallTarget())),
                        qPrintable(spreadText(arrivalsBusy)));
            if (!arrivalsAgain.isEmpty())
                std::printf("  a second reply, which brings the rating prompt, longest stall %s ms (target <= 50: %s)\n",
                            qPrintable(spreadText(arrivalsAgain)), qPrintable(verdict(arrivalsAgain, 50)));
            std::printf("  read more, longest stall      %s ms (target <= %.0f: %s); busy %s ms\n",
                        qPrintable(spreadText(readMores)), road.stallTarget, qPrintable(verdict(readMores, road.stallTarget)),
                        qPrintable(spreadText(readMoresBusy)));
            if (!freshReadMores.isEmpty())
                std::printf("  on a fresh shader cache: reply arrives, longest stall %s ms (target <= %.0f: %s); "
                            "read more, longest stall %s ms (target <= %.0f: %s)\n",
                            qPrintable(spreadText(freshArrivals)), road.arrivalStallTarget(),
                            qPrintable(verdict(freshArrivals, road.arrivalStallTarget())),
                            qPrintable(spreadText(freshReadMores)), road.stallTarget,
                            qPrintable(verdict(freshReadMores, road.stallTarget)));
            std::printf("  read more, tap to the sheet at rest %s ms (target <= 1000: %s); to its body's rows ready %s ms\n",
                        qPrintable(spreadText(readMoreRisen)), qPrintable(verdict(readMoreRisen, 1000)),
                        qPrintable(spreadText(readMoreFilled)));
            if (road.peakTarget > 0)
                std::printf("  both, peak resident growth    %s MB (target <= %.0f: %s)\n", qPrintable(spreadText(arrivalPeaks)),
                        road.peakTarget, qPrintable(verdict(arrivalPeaks, road.peakTarget)));
            if (road.processPeakTarget > 0)
                std::printf("  the app's peak resident size since its launch %s MB (target <= %.0f: %s)\n",
                            qPrintable(spreadText(processPeaks)), road.processPeakTarget,
                            qPrintable(verdict(processPeaks, road.processPeakTarget)));
        }
        for (ShaderCaches::Temperature cache : temperatures) {
            const Reopened &figures = reopened[cache];
            std::printf("  stored chat opened, %s shader cache, tap until it rests drawn and still: longest stall %s ms "
                        "(target <= %.0f: %s); busy %s ms; tap to rows %s ms, to still %s ms",
                        ShaderCaches::name(cache), qPrintable(spreadText(figures.stalls)), road.stallTarget,
                        qPrintable(verdict(figures.stalls, road.stallTarget)), qPrintable(spreadText(figures.busy)),
                        qPrintable(spreadText(figures.tapToRows)), qPrintable(spreadText(figures.tapToQuiet)));
            if (road.peakTarget > 0)
                std::printf("; peak resident growth %s MB (target <= %.0f: %s)", qPrintable(spreadText(figures.peaks)),
                            road.peakTarget, qPrintable(verdict(figures.peaks, road.peakTarget)));
            std::printf("\n");
        }
        std::fflush(stdout);
    }
    return 0;
}
