// What answers cost the chat in memory, as the student meets them: the converter warmed as the app warms it after its
// first frame, each reply's equations typeset on the worker before its row
// shows, as the chat does, and nothing handed back to the system that the
// app would not hand back (no malloc_trim).
//  - memory per answer in the app: ten answers of ten equations asked for in
//    an essay chat, as the student asks, the app launched as a returning
//    student; the resident size's growth per answer after the second (target:
//    at most 2 MiB at the median), and apart from it what the second answer
//    adds once, as it brings the rating prompt over the chat;
//  - for reading beside it, the same answers in a bare scene: the chat's
//    answer view alone, stacked and scrolled to the newest as the
//    conversation does, equations new or cached before.
// Large answers are measured in the whole app, by answer_roads_bench.
// Each figure comes from a child process of its own, so no figure carries
// what another left behind. With a display (DISPLAY set) the windows use it
// and its scene graph, OpenGL where there is one; without, offscreen in
// software. Not a test: prints figures.

#include "ChatFrames.h"
#include "EquationAnswers.h"
#include "ProcessMemory.h"
#include "Spread.h"

#include "app/UiFont.h"
#include "formulo/MathJax.h"
#include "formulo/RenderingWorker.h"
#include "support/HeadlessByDefault.h"
#include "support/RatingPromptSteps.h"
#include "views/Chat/EquationPreloader.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QThreadPool>
#include <QStringListModel>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

namespace {

constexpr double mib = 1024.0 * 1024.0;

double residentBytes()
{
    return statusBytes("VmRSS:");
}

// Typesets the answer's equations and draws them on the worker, as the chat
// does for a reply before its row shows.
void preload(const QString &answer)
{
    QEventLoop loop;
    QObject context;
    EquationPreloader::shared().preload(answer, &context, [&loop] { loop.quit(); });
    loop.exec();
}

struct Scene
{
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;

    Scene()
    {
        window.resize(390, 844);
        window.show();
    }

    bool load(const QByteArray &qml, const QVariantMap &properties = {})
    {
        QQmlComponent component(&engine);
        component.setData(qml, QUrl());
        root.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
        if (!root) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return false;
        }
        root->setParentItem(window.contentItem());
        return true;
    }

    // One frame as the window draws it on screen (a grab skips the
    // per-frame work that lets rows out of sight give their pixels up).
    void frame()
    {
        QEventLoop loop;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        window.update();
        loop.exec();
    }
};

// The conversation's stack of answers, scrolled to the newest.
const char *conversationQml = R"(
import QtQuick
import Varlo
Flickable {
    property alias answers: rows.model
    width: 390; height: 844
    contentHeight: column.height
    Column {
        id: column
        x: 16; width: 358; spacing: 12
        Repeater {
            id: rows
            delegate: AnyResponseView { required property string display; width: 358; text: display }
        }
    }
}
)";

// Ten answers shown one after the other. With `typesetFirst`, their
// equations are typeset and cached before the first is shown, so what is
// counted is what the views hold; otherwise each is typeset as it arrives,
// and the count includes the render cache's records and the converter's
// heap for the new equations.
int memoryPerAnswer(bool typesetFirst)
{
    Scene scene;
    if (typesetFirst) {
        for (int i = 0; i < 10; ++i)
            preload(tenEquationAnswer(i + 1));
    }
    QStringListModel answers;
    if (!scene.load(conversationQml, {{QStringLiteral("answers"), QVariant::fromValue(&answers)}}))
        return 1;
    QList<double> resident;
    for (int i = 0; i < 10; ++i) {
        if (!typesetFirst)
            preload(tenEquationAnswer(i + 1));
        answers.insertRows(i, 1);
        answers.setData(answers.index(i), tenEquationAnswer(i + 1));
        scene.frame();
        scene.root->setProperty("contentY", qMax<qreal>(0, scene.root->property("contentHeight").toReal() - 844));
        scene.frame();
        resident.append(residentBytes());
    }
    // Read by the parent: growth per answer, resident after the first and after ten.
    std::printf("%.0f %.0f %.0f\n", (resident.last() - resident.first()) / 9, resident.first(), resident.last());
    return 0;
}

// The reply that earns the rating prompt, counted from the first.
constexpr int promptAnswer = 2;

// Ten answers asked for in the app's chat. Prints the growth per answer
// after the prompt's, what the prompt's answer added beyond that, and the
// resident size after the first answer and after ten.
int memoryPerAnswerInTheApp()
{
    QStandardPaths::setTestModeEnabled(true);
    AppHarness app;
    if (!app.launchToTabs())
        return 1;
    Formulo::RenderingWorker::pool().waitForDone();
    QStringList answers;
    for (int i = 0; i < 10; ++i)
        answers.append(tenEquationAnswer(i + 1));
    QQuickItem *chat = openEssayChat(app, answers);
    if (!chat)
        return 1;
    QList<double> resident;
    for (int answer = 1; answer <= 10; ++answer) {
        if (!sendAndAwaitPreview(app, chat, answer, [] {}, SendHook::afterTheKey))
            return 1;
        if (answer == promptAnswer && !closeRatingPrompt(app, chat))
            return 1;
        waitInLoop([] { return false; }, 600); // the row's motion ends
        resident.append(residentBytes());
    }
    const double perAnswer = (resident.last() - resident.at(promptAnswer - 1)) / (10 - promptAnswer);
    const double prompt = resident.at(promptAnswer - 1) - resident.first() - perAnswer;
    std::printf("%.0f %.0f %.0f %.0f\n", perAnswer, prompt, resident.first(), resident.last());
    return 0;
}

constexpr int memoryRounds = 5;

// Runs the two forms of the memory figure by turns, each in a fresh child.
void reportMemoryPerAnswer()
{
    struct Form
    {
        const char *argument;
        const char *label;
        QList<double> perAnswer, first, last;
    };
    Form forms[] = {{"--app", "in the app's chat", {}, {}, {}},
                    {"--memory", "bare scene, equations new to the app", {}, {}, {}},
                    {"--memory-cached", "bare scene, equations cached before", {}, {}, {}}};
    QList<double> prompt;
    for (int round = 0; round < memoryRounds; ++round) {
        for (Form &form : forms) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(form.argument)});
            const QList<QByteArray> figures = child.waitForFinished(600000) && child.exitCode() == 0
                    ? child.readAllStandardOutput().trimmed().split('\n').last().split(' ')
                    : QList<QByteArray>();
            const bool app = qstrcmp(form.argument, "--app") == 0;
            if (figures.size() != (app ? 4 : 3)) {
                std::printf("  %s failed\n", form.argument);
                continue;
            }
            form.perAnswer.append(figures[0].toDouble() / mib);
            if (app)
                prompt.append(figures[1].toDouble() / mib);
            form.first.append(figures[figures.size() - 2].toDouble() / mib);
            form.last.append(figures.last().toDouble() / mib);
        }
    }
    // The target is the app's; the bare scene is read beside it.
    for (const Form &form : forms) {
        const Spread per = spread(form.perAnswer), first = spread(form.first), last = spread(form.last);
        std::printf("  memory per answer, 10 answers of 10 equations in the preview form, %s, %lld runs "
                    "(min / median / max): %.2f / %.2f / %.2f MiB",
                    form.label, static_cast<long long>(form.perAnswer.size()), per.min, per.median, per.max);
        if (qstrcmp(form.argument, "--app") == 0) {
            const Spread once = spread(prompt);
            std::printf(" (target <= 2 MiB: %s); once, with the answer that brings the rating prompt, "
                        "%.1f / %.1f / %.1f MiB more",
                        !form.perAnswer.isEmpty() && per.median <= 2 ? "met" : "missed", once.min, once.median,
                        once.max);
        }
        std::printf("; after the first %.1f / %.1f / %.1f MiB, after ten %.1f / %.1f / %.1f MiB\n", first.min,
                    first.median, first.max, last.min, last.median, last.max);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        useHeadlessByDefault();
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The app's launch installs its font itself.
    if (arguments.value(1) == QLatin1String("--app"))
        return memoryPerAnswerInTheApp();
    UiFont::install();
    if (arguments.size() > 1) {
        if (!Formulo::MathJax::shared()) {
            std::fprintf(stderr, "MathJax could not be made\n");
            return 1;
        }
        // As the app does after its first frame.
        Formulo::RenderingWorker::warmUp();
        Formulo::RenderingWorker::pool().waitForDone();
        if (arguments[1] == QLatin1String("--memory"))
            return memoryPerAnswer(false);
        if (arguments[1] == QLatin1String("--memory-cached"))
            return memoryPerAnswer(true);
        return 2;
    }

    QQuickWindow probe;
    const bool software = probe.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    std::printf("Answer memory, 390 x 844 window, %s scene graph\n", software ? "software" : "OpenGL");
    std::fflush(stdout);
    reportMemoryPerAnswer();
    return 0;
}
