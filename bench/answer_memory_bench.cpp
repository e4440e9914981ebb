// What answers cost the chat in memory and in their first frame, as the
// student meets them: the converter warmed as the app warms it after its
// first frame, each reply's equations typeset on the worker before its row
// shows, as the chat does, and nothing handed back to the system that the
// app would not hand back (no malloc_trim).
//  - memory per answer: ten answers of ten equations shown one after the
//    other in the chat's answer view, stacked and scrolled to the newest as
//    the conversation does; the resident size's growth per answer after the
//    first, over interleaved runs (target: at most 2 MiB at the median);
//  - a 200 KB answer whose equations are new: time to its first frame and
//    the process's peak resident size, as the chat's preview and as the
//    full answer of the detailed screen (targets: at most 1 s and 300 MB).
// Each figure comes from a child process of its own, so no figure carries
// what another left behind. With a display (DISPLAY set) the windows use it
// and its scene graph, OpenGL where there is one; without, offscreen in
// software. Not a test: prints figures.

#include "EquationAnswers.h"
#include "ProcessMemory.h"
#include "Spread.h"

#include "app/UiFont.h"
#include "formulo/MathJax.h"
#include "formulo/RenderingWorker.h"
#include "support/HeadlessByDefault.h"
#include "views/Chat/EquationPreloader.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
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

// About 200 KB: paragraphs of prose, lists and now and then an equation.
QString largeAnswer()
{
    QString text = QStringLiteral("Title: A long essay\n");
    int paragraph = 0;
    while (text.size() < 200 * 1024) {
        ++paragraph;
        if (paragraph % 10 == 0)
            text += QStringLiteral("So the sum $S_{%1} = \\sum_{k=1}^{%1} k^2$ grows as we go on.\n\n").arg(paragraph);
        else if (paragraph % 7 == 0)
            text += QStringLiteral("- the first point of part %1\n- the second point\n- the third point\n\n").arg(paragraph);
        else
            text += QStringLiteral("Paragraph %1 of the essay reads the sources **carefully**, weighs what each "
                                   "of them says about the question, and sets out in plain words why the "
                                   "argument holds, where it is weak, and what a careful reader would ask "
                                   "next about it before going on to the following part.\n\n").arg(paragraph);
    }
    return text;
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
    Form forms[] = {{"--memory", "equations new to the app", {}, {}, {}},
                    {"--memory-cached", "equations cached before", {}, {}, {}}};
    for (int round = 0; round < memoryRounds; ++round) {
        for (Form &form : forms) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(form.argument)});
            const QList<QByteArray> figures = child.waitForFinished(600000) && child.exitCode() == 0
                    ? child.readAllStandardOutput().trimmed().split('\n').last().split(' ')
                    : QList<QByteArray>();
            if (figures.size() != 3) {
                std::printf("  %s failed\n", form.argument);
                continue;
            }
            form.perAnswer.append(figures[0].toDouble() / mib);
            form.first.append(figures[1].toDouble() / mib);
            form.last.append(figures[2].toDouble() / mib);
        }
    }
    for (const Form &form : forms) {
        const Spread per = spread(form.perAnswer), first = spread(form.first), last = spread(form.last);
        std::printf("  memory per answer, 10 answers of 10 equations in the preview form, %s, %lld runs "
                    "(min / median / max): %.2f / %.2f / %.2f MiB (target <= 2 MiB: %s); "
                    "after the first %.1f / %.1f / %.1f MiB, after ten %.1f / %.1f / %.1f MiB\n",
                    form.label, static_cast<long long>(form.perAnswer.size()), per.min, per.median, per.max,
                    !form.perAnswer.isEmpty() && per.median <= 2 ? "met" : "missed", first.min, first.median,
                    first.max, last.min, last.median, last.max);
    }
    std::fflush(stdout);
}

// The 200 KB answer as the chat's preview and as the detailed screen's body,
// arriving as a reply whose equations are new.
int largeAnswerFrame(bool detailed)
{
    Scene scene;
    scene.frame();
    const QString text = largeAnswer();
    const double before = residentBytes();
    preload(text);

    const QByteArray qml = detailed ? "import QtQuick\nimport Varlo\n"
                                      "Flickable { width: 390; height: 844; contentHeight: body.height\n"
                                      "  property alias text: body.text\n"
                                      "  AnswerMarkdown { id: body; x: 16; width: 358 } }"
                                    : "import Varlo\nAnyResponseView { x: 16; width: 358 }";
    QElapsedTimer timer;
    timer.start();
    if (!scene.load(qml, {{QStringLiteral("text"), text}}))
        return 1;
    scene.frame();
    const double ms = timer.nsecsElapsed() / 1e6;
    const double peak = statusBytes("VmHWM:");
    std::printf("  200 KB answer (%lld characters), %-20s first frame %7.1f ms (target <= 1000 ms: %s), "
                "peak %6.1f MB (target <= 300 MB: %s; %.1f MB before it arrived)\n",
                static_cast<long long>(text.size()), detailed ? "detailed screen:" : "chat preview:", ms,
                ms <= 1000 ? "met" : "missed", peak / 1e6, peak <= 300e6 ? "met" : "missed", before / 1e6);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        useHeadlessByDefault();
    QGuiApplication app(argc, argv);
    UiFont::install();
    const QStringList arguments = QCoreApplication::arguments();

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
        if (arguments[1] == QLatin1String("--large-preview"))
            return largeAnswerFrame(false);
        if (arguments[1] == QLatin1String("--large-detailed"))
            return largeAnswerFrame(true);
        return 2;
    }

    QQuickWindow probe;
    const bool software = probe.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    std::printf("Answer memory and large answers, 390 x 844 window, %s scene graph\n", software ? "software" : "OpenGL");
    std::fflush(stdout);
    reportMemoryPerAnswer();
    for (const char *part : {"--large-preview", "--large-detailed"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(part)});
        if (!child.waitForFinished(600000) || child.exitCode() != 0)
            std::printf("  %s failed\n", part);
    }
    return 0;
}
