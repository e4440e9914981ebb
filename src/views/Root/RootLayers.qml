import QtQuick
import Varlo

// Everything of the root view below the splash: the tab content, the tab
// bar, the camera-permission card, onboarding and the sheets. Made once the
// splash has been shown; it and the modules it imports load off the main
// thread while that first frame is drawn.
Item {
    id: root

    required property RootViewModel viewModel
    required property RootNavigation navigation
    required property ViewsBuilder builder

    readonly property bool tabsShown: !viewModel.showSplash && !viewModel.shouldPresentOnboarding
    readonly property string selectedTab: navigation.selectedTab
    // Clear space under the tab content, so a tab's content ends above the
    // floating tab bar.
    readonly property real tabBarInset: 80

    // Tab content. Type and scan exist only while selected; tutor, history
    // and settings stay built, hidden and taking no input, while others show.
    // Those three are first made once the splash has faded out and their
    // QML has loaded off the main thread (or when chosen before), one a frame
    // apart, so neither Home's first frame nor a later one waits for all of it.
    property ViewsPreload tabsBehind: null
    property int tabsBehindMade: 0
    Connections {
        target: root.viewModel
        function onLaunchSettledChanged() { root.tabsBehind = root.builder.preloadTabsBehindHome(root); }
    }
    Timer {
        interval: 16
        repeat: true
        running: root.tabsBehind !== null && root.tabsBehind.ready && root.tabsBehindMade < 3
        onTriggered: root.tabsBehindMade++
    }
    // The camera of the scan tab shows through the bar, and the tutor chat
    // keeps its own spacer above it, so both reach the bottom edge.
    Item {
        id: tabContent
        objectName: "tabContent"
        anchors.fill: parent
        visible: root.tabsShown
        enabled: visible

        ScreenHost {
            id: typeHost
            objectName: "typeHost"
            anchors.fill: parent
            anchors.bottomMargin: root.tabBarInset
            active: root.tabsShown && root.selectedTab === "type"
            build: parent => root.builder.makeTypeView(parent,
                    category => root.navigation.selectedPrompt = category,
                    category => root.navigation.selectScan(category),
                    () => root.navigation.selectTutor())
        }

        ScreenHost {
            objectName: "scanHost"
            anchors.fill: parent
            active: root.tabsShown && root.selectedTab === "scan"
            build: parent => root.builder.makeScanView(parent, root.navigation.scanMode,
                    presented => root.navigation.isCameraPermissionPresented = presented)
        }

        ScreenHost {
            objectName: "tutorHost"
            anchors.fill: parent
            active: root.tabsShown && (root.tabsBehindMade >= 1 || root.selectedTab === "tutor")
            identity: root.navigation.tutorId
            opacity: root.selectedTab === "tutor" ? 1 : 0
            visible: opacity > 0
            enabled: visible
            build: parent => root.builder.makeTutorView(parent,
                    () => root.navigation.startNewTutorChat())
        }

        ScreenHost {
            objectName: "historyHost"
            anchors.fill: parent
            anchors.bottomMargin: root.tabBarInset
            active: root.tabsShown && (root.tabsBehindMade >= 2 || root.selectedTab === "history")
            opacity: root.selectedTab === "history" ? 1 : 0
            visible: opacity > 0
            enabled: visible
            build: parent => root.builder.makeHistoryView(parent)
        }

        ScreenHost {
            objectName: "settingsHost"
            anchors.fill: parent
            anchors.bottomMargin: root.tabBarInset
            active: root.tabsShown && (root.tabsBehindMade >= 3 || root.selectedTab === "settings")
            opacity: root.selectedTab === "settings" ? 1 : 0
            visible: opacity > 0
            enabled: visible
            build: parent => root.builder.makeSettingsView(parent)
        }
    }

    CustomTabBar {
        id: tabBar
        objectName: "tabBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        navigation: root.navigation
        // Light icons over the camera image on the scan tab.
        dark: root.selectedTab === "scan" || Resources.dark
        visible: root.tabsShown
        layered: root.viewModel.launchSettled
    }

    // The camera-permission card and its dimming, above the tab bar.
    PermissionOverlay {
        objectName: "permissionLayer"
        anchors.fill: parent
        backdropColor: Resources.color("bg/Base/Primary", Resources.dark)
        backdrops: [tabContent, tabBar]
        presented: root.navigation.isCameraPermissionPresented
        build: parent => root.builder.makePermissionView(parent,
                presented => root.navigation.isCameraPermissionPresented = presented)
    }

    ScreenHost {
        id: onboardingHost
        objectName: "onboardingHost"

        readonly property bool wanted: !root.viewModel.showSplash && root.viewModel.shouldPresentOnboarding
        property bool ending: false

        anchors.fill: parent
        active: wanted || ending
        enabled: wanted
        build: parent => root.builder.makeOnboardingView(parent,
                () => root.navigation.finishOnboarding())
        // Its end fades it out as the tabs fade in, with the default curve.
        onWantedChanged: if (!wanted && screen) { ending = true; onboardingEnd.restart(); }
    }
    ParallelAnimation {
        id: onboardingEnd
        DefaultAnimation { target: onboardingHost; property: "opacity"; from: 1; to: 0 }
        DefaultAnimation { targets: [tabContent, tabBar]; property: "opacity"; from: 0; to: 1 }
        onFinished: onboardingHost.ending = false
    }

    // Under a fully open sheet the home screen rests.
    Binding {
        target: typeHost.screen
        when: typeHost.screen !== null
        property: "covered"
        value: chatSheet.covering || whatsNewSheet.covering
    }
    // Home's first frame, under the fading splash, is drawn without the
    // textures that spare its later frames: making them would delay it.
    Binding {
        target: typeHost.screen
        when: typeHost.screen !== null
        property: "layered"
        value: root.viewModel.launchSettled
    }

    Sheet {
        id: chatSheet
        objectName: "chatSheet"
        showsCloseButton: false
        presented: root.navigation.selectedPrompt !== ""
        onDismissed: root.navigation.selectedPrompt = ""
        build: parent => root.builder.makeChatFrameViewForPrompt(parent,
                root.navigation.promptTypeFor(root.navigation.selectedPrompt))
    }

    Sheet {
        id: whatsNewSheet
        objectName: "whatsNewSheet"
        presented: root.viewModel.isWhatsNewPresented
        dragToDismiss: false
        // The page button is the only way out.
        showsCloseButton: false
        onDismissed: {
            root.viewModel.isWhatsNewPresented = false;
            root.navigation.storeWhatsNewVersion();
        }
        build: parent => root.builder.makeWhatsNewView(parent)
    }
}
