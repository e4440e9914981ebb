/*
 * Renders a Markdown-and-LaTeX answer off screen into an image for tests. render() fills the QML
 * template with the margin and creates it in a fresh engine with offline network access and the
 * scheme's colours. It then parents the item into a window, settles the layout over three passes
 * and grabs the window. While it runs, a process-wide message handler collects warnings into the
 * snapshot and then restores the handler it replaced. Calls to render() must therefore not
 * overlap.
 */
#include "support/AnswerSnapshot.h"

#include "app/OfflineNetworkAccess.h"
#include "app/UiFont.h"

#include <QCoreApplication>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace {

// Inset in points on every side, substituted for each %1 in the template.
constexpr int margin = 16;

// Set only while render() runs and null otherwise, so messages outside a render are not collected.
QStringList *capturedWarnings = nullptr;
QtMessageHandler previousHandler = nullptr;

// Collects warning, critical and fatal messages but skips debug and info. Every message is still
// forwarded to the previously installed handler.
void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (capturedWarnings && type != QtDebugMsg && type != QtInfoMsg)
        capturedWarnings->append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

const char *answerQml = R"(
import QtQuick
import Formulo

Rectangle {
    property alias text: answer.text
    property alias fontSize: answer.fontSize
    property alias textColor: answer.color
    property bool hug: false

    implicitHeight: answer.height + 2 * %1

    MarkdownLaTeX {
        id: answer
        x: %1
        y: %1
        availableWidth: parent.hug ? parent.width - 2 * %1 : -1
        width: parent.hug ? Math.ceil(contentWidth) : parent.width - 2 * %1
    }
}
)";

} // namespace

QColor AnswerSnapshot::background(Scheme scheme)
{
    return scheme == Scheme::light ? QColor(0xff, 0xff, 0xff) : QColor(0x1c, 0x1c, 0x1e);
}

QColor AnswerSnapshot::foreground(Scheme scheme)
{
    return scheme == Scheme::light ? QColor(0x00, 0x00, 0x00) : QColor(0xff, 0xff, 0xff);
}

QString AnswerSnapshot::name(Scheme scheme)
{
    return scheme == Scheme::light ? QStringLiteral("light") : QStringLiteral("dark");
}

QByteArray AnswerSnapshot::qml()
{
    // arg() replaces every %1 with 16, so the answer sits at (16,16) and the rectangle's implicit
    // height is the text's plus 32.
    return QString::fromLatin1(answerQml).arg(margin).toUtf8();
}

AnswerSnapshot AnswerSnapshot::render(const QString &text, int width, qreal fontSize, Scheme scheme, Fit fit)
{
    // Drawn in the app's font, as the app draws it.
    UiFont::install();
    AnswerSnapshot snapshot;
    // Points at this snapshot's list before the handler is installed, so the first message is
    // already captured.
    capturedWarnings = &snapshot.warnings;
    previousHandler = qInstallMessageHandler(capture);

    {
        // The engine and window are destroyed inside this block, so messages from their teardown
        // are captured before the old handler returns.
        QQmlEngine engine;
        OfflineNetworkAccess::installInto(engine);
        QQmlComponent component(&engine);
        component.setData(qml(), QUrl());
        // Passed as initial properties so the first layout already has the text, width and
        // colours; color is the Rectangle's own fill.
        std::unique_ptr<QObject> object(component.createWithInitialProperties(
            {{QStringLiteral("text"), text},
             {QStringLiteral("fontSize"), fontSize},
             {QStringLiteral("textColor"), foreground(scheme)},
             {QStringLiteral("color"), background(scheme)},
             {QStringLiteral("width"), width},
             {QStringLiteral("hug"), fit == Fit::hug}}));
        // Load and creation errors join the warnings. When creation fails there is no item, and
        // the image stays null.
        for (const QQmlError &error : component.errors())
            snapshot.warnings.append(error.toString());
        if (auto *item = qobject_cast<QQuickItem *>(object.get())) {
            QQuickWindow window;
            window.setColor(background(scheme));
            item->setParentItem(window.contentItem());
            // Kept at least one pixel high; an implicit height of 40.2 gives 41.
            window.resize(width, qMax(1, qCeil(item->implicitHeight())));
            window.show();
            // Positioners place their children when the window polishes them.
            for (int pass = 0; pass < 3; ++pass) {
                QCoreApplication::processEvents();
                // Grabbing forces a polish and a sync, after which the implicit height may have
                // grown, so each pass resizes the window and the item to the new height.
                window.grabWindow();
                window.resize(width, qMax(1, qCeil(item->implicitHeight())));
                item->setHeight(item->implicitHeight());
            }
            snapshot.image = window.grabWindow();
        }
    }

    // Restores the previous handler and clears both pointers, so later messages no longer write
    // into the returned snapshot's list.
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    capturedWarnings = nullptr;
    return snapshot;
}
