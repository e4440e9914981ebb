import QtQuick
import Varlo

// The launch screen: the app's logo in the middle, the maker's at the foot.
Rectangle {
    id: splash

    property bool dark: Resources.dark

    color: Resources.color("bg/Base/Primary", dark)

    Column {
        anchors.fill: parent
        anchors.margins: 16

        Item {
            width: parent.width
            height: (parent.height - logo.height - maker.height) / 2
        }

        Image {
            id: logo
            objectName: "appLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            sourceSize: Resources.imageSize("VarloLogo")
            source: Resources.image("VarloLogo")
        }

        Item {
            width: parent.width
            height: (parent.height - logo.height - maker.height) / 2
        }

        Image {
            id: maker
            objectName: "makerLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            // The platform's standard red.
            sourceSize: Resources.imageSize("BrenkLogo")
            source: Resources.image("BrenkLogo", splash.dark ? "#ff453a" : "#ff3b30")
        }
    }
}
