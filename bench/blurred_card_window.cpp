// The reply-stall benchmark's floor under the rating prompt: a program of
// its own linked against Qt Quick alone. Its window shows rows of text, then
// raises over them what the prompt draws: the rows blurred at a quarter of
// their size behind a dimming, and a card cut from the blur with a title,
// a line, a badge drawn through a layer and a button. A renderer that builds its shaders on
// first use builds the same kinds here, with nothing of the app's own work.
// Prints the main thread's longest stall, as the benchmark counts it, from
// the card's rise until a second after it rests.

#include "LoopWait.h"
#include "SceneWindow.h"
#include "StallWatch.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>

namespace {

const char *const scene = R"(
import QtQuick
import Qt5Compat.GraphicalEffects
Window {
    id: window
    width: 390; height: 844; visible: true; color: "white"
    property bool shown: false
    readonly property bool resting: overlay.y === 0

    Column {
        id: rows
        x: 16; y: 60; width: 358; spacing: 12
        Repeater {
            model: 8
            Rectangle {
                width: 358; height: 72; radius: 16; color: index % 2 ? "#f2f2f7" : "#007aff"
                Text {
                    anchors { fill: parent; margins: 12 }
                    wrapMode: Text.Wrap; font.pixelSize: 17
                    color: index % 2 ? "black" : "white"
                    text: "Step " + (index + 1) + " gives the value we need for the next one."
                }
            }
        }
    }

    Item {
        id: overlay
        width: parent.width; height: parent.height
        y: window.shown ? 0 : height
        visible: window.shown
        Behavior on y { NumberAnimation { duration: 350; easing.type: Easing.InQuad } }

        Item {
            id: behind
            width: overlay.width / 4; height: overlay.height / 4
            visible: false
            Rectangle { anchors.fill: parent; color: "white" }
            ShaderEffectSource {
                sourceItem: rows
                x: rows.x / 4; y: (rows.y - overlay.y) / 4
                width: rows.width / 4; height: rows.height / 4
                textureSize: Qt.size(width * 2, height * 2)
            }
        }
        FastBlur {
            id: blurred
            width: behind.width; height: behind.height
            scale: 4; transformOrigin: Item.TopLeft
            source: behind; radius: 28
        }
        Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.4) }
        OpacityMask {
            anchors.fill: card
            source: ShaderEffectSource {
                sourceItem: blurred
                sourceRect: Qt.rect(card.x / 4, card.y / 4, card.width / 4, card.height / 4)
            }
            maskSource: Rectangle { width: card.width; height: card.height; radius: card.radius }
        }
        Rectangle {
            id: card
            anchors.centerIn: parent
            width: 337; height: 350; radius: 14
            color: Qt.rgba(0.98, 0.98, 0.99, 0.86)
            Column {
                width: parent.width; topPadding: 40; spacing: 12
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 133; height: 60; radius: 30; color: "#ffcc00"
                    layer.enabled: true
                }
                Text {
                    width: parent.width - 32; anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
                    font.pixelSize: 20; font.bold: true; text: "Do you enjoy the app?"
                }
                Text {
                    width: parent.width - 32; anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
                    font.pixelSize: 17; color: "#3c3c43"; text: "A rating helps us improve."
                }
                Rectangle {
                    x: 16; width: parent.width - 32; height: 50; radius: 10; color: "#007aff"
                    Text { anchors.centerIn: parent; color: "white"; font.pixelSize: 17; text: "Yes" }
                }
            }
        }
    }
}
)";

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    // The rows are drawn and the window at rest before the card rises.
    QQuickWindow *window = restingSceneWindow(engine, scene);
    if (!window)
        return 1;
    StallWatch watch;
    window->setProperty("shown", true);
    if (!waitInLoop([window] { return window->property("resting").toBool(); }, 10000))
        return 1;
    QElapsedTimer rested;
    rested.start();
    waitInLoop([&rested] { return rested.elapsed() >= 1000; }, 2000);
    std::printf("%.1f\n", watch.longest());
    return 0;
}
