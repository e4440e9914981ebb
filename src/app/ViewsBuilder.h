#pragma once

#include "app/ViewsPreload.h"
#include "common/chat/ChatMode.h"

#include <QJSValue>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class Dependencies;
class ScanViewModel;

// Builds every screen and wires it to the services it needs from the
// container. A screen is made as a child item of the given parent, and its
// view models are made with it and deleted with it, so they live as long as
// the screen's identity. Keeps no state of its own; main thread only.
// Kinds and categories cross to QML as their raw values.
class ViewsBuilder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by AppDelegate over the service container")

public:
    // The container must outlive the builder.
    explicit ViewsBuilder(Dependencies &dependencies, QObject *parent = nullptr);
    ~ViewsBuilder() override;

    Dependencies &dependencies() const { return m_dependencies; }

    // The window's content, with its root view model; makes the conversation
    // store first, so it is loaded before the first screen shows.
    Q_INVOKABLE QQuickItem *makeRootView(QQuickItem *parent);
    // `onFinish` runs once, after the last page.
    Q_INVOKABLE QQuickItem *makeOnboardingView(QQuickItem *parent, const QJSValue &onFinish);
    // `selectPrompt(category)` opens a chat sheet, `scanTap(category)` the scan
    // tab, `tutorTap()` the tutor tab.
    Q_INVOKABLE QQuickItem *makeTypeView(QQuickItem *parent, const QJSValue &selectPrompt,
                                         const QJSValue &scanTap, const QJSValue &tutorTap);
    // The tutor tab's chat; `newTutor()` replaces it with a new one.
    Q_INVOKABLE QQuickItem *makeTutorView(QQuickItem *parent, const QJSValue &newTutor);
    QQuickItem *makeChatFrameView(QQuickItem *parent, const ChatMode &chatMode);
    // A new typed chat of the kind, for a sheet.
    Q_INVOKABLE QQuickItem *makeChatFrameViewForPrompt(QQuickItem *parent, const QString &prompt);
    // `presentCameraPermission(bool)` asks the root view for the permission card.
    Q_INVOKABLE QQuickItem *makeScanView(QQuickItem *parent, const QString &promptType,
                                         const QJSValue &presentCameraPermission);
    // `resultAction(image)` receives the finished photo.
    Q_INVOKABLE QQuickItem *makeCameraView(QQuickItem *parent, const QJSValue &resultAction);
    // The camera-permission card; `setPresented(false)` closes it.
    Q_INVOKABLE QQuickItem *makePermissionView(QQuickItem *parent, const QJSValue &setPresented);
    Q_INVOKABLE QQuickItem *makeSettingsView(QQuickItem *parent);
    Q_INVOKABLE QQuickItem *makeHistoryView(QQuickItem *parent);
    Q_INVOKABLE QQuickItem *makeWhatsNewView(QQuickItem *parent);
    // Loads the tutor, history and settings screens' QML off the main thread;
    // the loading lives as long as `owner`.
    Q_INVOKABLE ViewsPreload *preloadTabsBehindHome(QObject *owner);

signals:
    // The root view's splash has faded out.
    void launchSettled();

private:
    // A scan view model over a camera service of its own.
    ScanViewModel *makeScanViewModel();
    QQuickItem *makeChatScreen(QQuickItem *parent, const ChatMode &chatMode, bool isInTabBar,
                               const QJSValue &newTutor);
    // Makes the view of `path` (under the module's views) with the initial
    // properties, as a child of parent, owning `owned` (its view models).
    QQuickItem *make(const QString &path, QQuickItem *parent, const QVariantMap &properties,
                     const QList<QObject *> &owned = {});

    Dependencies &m_dependencies;
};
