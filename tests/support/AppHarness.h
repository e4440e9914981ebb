#pragma once

#include "app/AppLaunch.h"
#include "common/KeyValueStore.h"
#include "support/FakeCloudFunction.h"
#include "support/HostedServiceRecords.h"
#include "support/ScriptedCameraBackend.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class RootNavigation;
class RootViewModel;

// The whole app in a test, launched as main() launches it, but with a fresh
// key-value store and conversation store in a temporary folder and hosted
// services recorded there; the tutor is a fake cloud function on loopback.
// Plant stored values before calling launch(). Given a folder, the stores are
// kept there instead, so a later process can launch on them again.
class AppHarness
{
public:
    explicit AppHarness(const QString &folder = QString());
    ~AppHarness();

    KeyValueStore &store() { return *m_store; }
    AppDelegate &delegate() { return m_launch->delegate(); }
    const HostedServiceRecords &records() const { return m_records; }
    // The cameras every scan screen of this app gets; script them before the screen is built.
    ScriptedCameraBackend &camera() { return *m_camera; }
    // The tutor's cloud function; it answers "An answer." unless given replies.
    FakeCloudFunction &cloudFunction() { return m_cloudFunction; }
    // The conversation store's file.
    QString databasePath() const { return m_directory.filePath(QStringLiteral("VarloAI.sqlite")); }
    // The QML engine the window is loaded in.
    QQmlEngine *engine() const { return m_launch->engine(); }

    // Runs the launch handler and shows the window, on a screen of this device
    // pixel ratio when one is given (ratios the window is not at already need
    // RatioScreens::install()); false when it did not load.
    bool launch(std::optional<qreal> devicePixelRatio = std::nullopt);
    QQuickWindow *window() const;
    QQuickItem *rootView() const;
    RootViewModel *viewModel() const;
    RootNavigation *navigation() const;
    // The item of the root view (or below) with this object name.
    QQuickItem *item(const QString &objectName) const;
    // The screen a ScreenHost or Sheet of this object name holds, if any.
    QQuickItem *screen(const QString &hostName) const;
    // Waits until the Sheet of this object name has risen, rests open and is
    // drawn so, as a student sees it before tapping inside it.
    bool sheetAtRest(const QString &sheetName) const;

    // Ends the splash and waits for its fade to finish and, unless the
    // onboarding shows, for the tabs then made behind Home.
    bool endSplash();
    // The tutor, history and settings screens are made.
    bool tabsBehindHomeMade() const;
    // Launched before and what's new settled, so the tabs show once the splash ends.
    void plantReturningStudent();
    // A returning student's launch, the splash ended; a non-empty theme is
    // planted as the stored appearance choice.
    bool launchToTabs(const QString &theme = QString(), std::optional<qreal> devicePixelRatio = std::nullopt);
    // Renders the window and saves it as <name>.png in the test output folder.
    bool snapshot(const QString &name) const;

private:
    QTemporaryDir m_temporary;
    QDir m_directory;
    HostedServiceRecords m_records;
    FakeCloudFunction m_cloudFunction;
    std::unique_ptr<KeyValueStore> m_store;
    ScriptedCameraBackend *m_camera = nullptr;
    std::unique_ptr<AppLaunch> m_launch;
};
