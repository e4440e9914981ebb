// The start-up benchmark's floor: like the anchor, a program of its own
// linked against Qt Quick alone, but its first frame draws one of each kind
// of thing Home's first frame draws, beneath a cover with an image that has
// just begun to fade (the splash). A renderer that builds
// its shaders on first use builds the same kinds here; nothing of the app's
// own work comes before that frame. Says so on stdout and quits.

#include "FirstFrameReport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQuickImageProvider>

namespace {

// A round icon with soft edges, as the catalogue's drawings have.
class IconProvider : public QQuickImageProvider
{
public:
    IconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString &, QSize *size, const QSize &) override
    {
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x34, 0x78, 0xf6));
        painter.drawEllipse(QRectF(2, 2, 28, 28));
        *size = image.size();
        return image;
    }
};

const char *const scene = R"(
import QtQuick
Window {
    width: 390; height: 844; visible: true; color: "#f2f2f7"
    Item {
        anchors.fill: parent
        Rectangle { anchors.fill: parent; color: "#f2f2f7" }
        Rectangle { x: 24; y: 100; width: 106; height: 106; radius: 15; color: "white" }
        Image { x: 36; y: 110; source: "image://icon/tile" }
        Text { x: 36; y: 170; text: "Maths"; font.pixelSize: 15 }
    }
    Rectangle { x: 16; y: 600; width: 358; height: 2; color: "#806080ff" }
    Item {
        y: 764; width: 390; height: 80
        Rectangle {
            anchors { fill: parent; leftMargin: 16; rightMargin: 16; bottomMargin: 8 }
            radius: 18; color: "#ebffffff"; border.width: 1; border.color: "#40000000"
        }
        Image { x: 40; y: 12; source: "image://icon/tab" }
        Text { x: 40; y: 48; text: "Type"; font.pixelSize: 11 }
    }
    Rectangle {
        anchors.fill: parent; color: "#f2f2f7"; opacity: 0.996
        Image { anchors.centerIn: parent; source: "image://icon/logo" }
    }
}
)";

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.addImageProvider(QStringLiteral("icon"), new IconProvider);
    engine.loadData(scene);
    if (engine.rootObjects().isEmpty())
        return 1;
    return reportFirstFrame(qobject_cast<QQuickWindow *>(engine.rootObjects().first()));
}
