/*
 * Builds each screen from a QML file under the app's resource root and pairs it with view models
 * made over the container's services. Every screen goes through make(). make() compiles the file
 * in the parent's engine and creates it with initial properties in the parent's context. It then
 * gives the view models to the new item as QObject children, so they go when the view goes. QML
 * passes callbacks in as JS functions, and they are handed on as properties. The root view also
 * starts loading ahead the screens that follow the splash.
 */
#include "app/ViewsBuilder.h"

#include "app/Dependencies.h"
#include "app/ViewsPreload.h"
#include "services/Camera/CameraService.h"
#include "views/Chat/ChatBuilder.h"
#include "views/Chat/ChatViewModel.h"
#include "views/Chat/MessagesViewModel.h"
#include "views/Common/ActivityViewModel.h"
#include "views/Common/MailViewModel.h"
#include "views/Common/HapticFeedback.h"
#include "views/History/HistoryViewModel.h"
#include "views/Onboarding/OnboardingViewModel.h"
#include "views/Root/RootNavigation.h"
#include "views/Root/RootViewModel.h"
#include "views/Scan/PermissionCard.h"
#include "views/Scan/ScanViewModel.h"
#include "views/Settings/SettingsViewModel.h"
#include "views/WhatsNew/WhatsNewViewModel.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcViewsBuilder, "varlo.screens")

namespace {

// Every view path is appended to this prefix as is, so the paths carry no leading slash.
const QString viewsRoot = QStringLiteral("qrc:/qt-project.org/imports/Varlo/");
const char *const rootLayersView = "views/Root/RootLayers.qml";
const char *const onboardingView = "views/Onboarding/OnboardingView.qml";
const char *const typeView = "views/Type/TypeView.qml";
const char *const chatFrameView = "views/Chat/ChatFrameView.qml";
const char *const historyView = "views/History/HistoryView.qml";
const char *const settingsView = "views/Settings/SettingsView.qml";

// Turns relative view paths into full resource URLs, in the order given, for a preload.
QList<QUrl> viewUrls(std::initializer_list<const char *> paths)
{
    QList<QUrl> urls;
    for (const char *path : paths)
        urls.append(QUrl(viewsRoot + QLatin1String(path)));
    return urls;
}

// An empty JS function for a callback property whose screen has nothing to call. Making it needs
// an engine.
QJSValue doNothing(QQmlEngine &engine)
{
    return engine.evaluate(QStringLiteral("(function() {})"));
}

} // namespace

// The share sheets and tap feedback of every screen are the container's.
ViewsBuilder::ViewsBuilder(Dependencies &dependencies, QObject *parent)
    : QObject(parent)
    , m_dependencies(dependencies)
{
    // Takes the share sheet and both generators from the container, making them if needed, and
    // installs them so every screen's view models reach them without being handed them.
    ActivityViewModel::installSheet(&dependencies.shareSheet());
    HapticFeedback::install(&dependencies.selectionFeedback(), &dependencies.impactFeedback());
}

ViewsBuilder::~ViewsBuilder()
{
    // Hands back the same objects that were installed, read from the container that still holds
    // them.
    ActivityViewModel::withdrawSheet(&m_dependencies.shareSheet());
    HapticFeedback::withdraw(&m_dependencies.selectionFeedback(), &m_dependencies.impactFeedback());
}

QQuickItem *ViewsBuilder::make(const QString &path, QQuickItem *parent,
                               const QVariantMap &properties, const QList<QObject *> &owned)
{
    // A null parent, or one made outside QML, has no engine and ends here.
    QQmlEngine *engine = parent ? qmlEngine(parent) : nullptr;
    if (!engine) {
        qCWarning(lcViewsBuilder) << "No QML engine to build" << path << "in";
        // On every failure the objects passed in are deleted. A caller can therefore always hand
        // over new objects and never has to free them itself.
        qDeleteAll(owned);
        return nullptr;
    }
    // From the resource tree the component loads synchronously, so a component that is not ready
    // here has failed.
    QQmlComponent component(engine, QUrl(viewsRoot + path));
    if (!component.isReady()) {
        qCWarning(lcViewsBuilder) << "Cannot build" << path << component.errors();
        qDeleteAll(owned);
        return nullptr;
    }
    // Created in the parent's context, with the properties set before the component completes.
    QObject *object = component.createWithInitialProperties(properties, qmlContext(parent));
    auto *item = qobject_cast<QQuickItem *>(object);
    // A root that is not an Item is deleted. Its view models go with it.
    if (!item) {
        qCWarning(lcViewsBuilder) << "Cannot build" << path << component.errors();
        delete object;
        qDeleteAll(owned);
        return nullptr;
    }
    // C++ ownership keeps the JS collector from deleting a view that only its parent holds.
    // setParent makes the parent own the view, and setParentItem puts it in the scene; both are
    // needed.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(parent);
    item->setParentItem(parent);
    // Each view model is exposed to QML as a property, but it is owned by the view and destroyed
    // with it.
    for (QObject *viewModel : owned) {
        QQmlEngine::setObjectOwnership(viewModel, QQmlEngine::CppOwnership);
        viewModel->setParent(item);
    }
    return item;
}

// The root view owns its model and navigation. It also starts loading ahead the first screens
// after the splash.
QQuickItem *ViewsBuilder::makeRootView(QQuickItem *parent)
{
    StoragePublisher<Theme> &appearance = m_dependencies.appearancePreferenceStorage();
    // Called only so that the conversation store is made here, before any screen asks for it.
    m_dependencies.dataStore();
    StoragePublisher<QString> &whatsNew = m_dependencies.whatsNewStorage();
    auto *viewModel = new RootViewModel(appearance, whatsNew, m_dependencies.keyValueStore());
    auto *navigation = new RootNavigation(*viewModel);
    // The launch connects this signal, once, to the equation renderer's warm-up.
    connect(viewModel, &RootViewModel::launchSettledChanged, this, &ViewsBuilder::launchSettled);
    // The onboarding is decided once the splash ends, from what this reads.
    const char *const firstScreen = viewModel->alreadyPresentedOnboarding().read() ? typeView : onboardingView;
    // The builder itself goes in as a property, so the root view can ask for later screens.
    QQuickItem *view = make(QStringLiteral("views/Root/RootView.qml"), parent,
                            {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)},
                             {QStringLiteral("navigation"), QVariant::fromValue(navigation)},
                             {QStringLiteral("builder"), QVariant::fromValue(this)}},
                            {viewModel, navigation});
    // What follows the splash loads on the engine's loading thread while the
    // render thread draws the first frame, when the main thread only waits;
    // after Home, the chat a tile opens, which Home can be tapped for at once.
    if (view) {
        // Once onboarding has been shown, this loads ahead the root layers, Type and the chat
        // frame; otherwise the root layers and onboarding. The pointer comparison works because
        // firstScreen is always one of the two constants. The preload is a child of the view.
        new ViewsPreload(*qmlEngine(view),
                         firstScreen == typeView ? viewUrls({rootLayersView, typeView, chatFrameView})
                                                 : viewUrls({rootLayersView, firstScreen}),
                         view);
    }
    return view;
}

// The view model is made over the container's tracking authorization. onFinish goes in as the
// view's "finish".
QQuickItem *ViewsBuilder::makeOnboardingView(QQuickItem *parent, const QJSValue &onFinish)
{
    auto *viewModel = new OnboardingViewModel(m_dependencies.trackingAuthorization());
    return make(QLatin1String(onboardingView), parent,
                {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)},
                 {QStringLiteral("finish"), QVariant::fromValue(onFinish)}},
                {viewModel});
}

// Type has no view model: its three taps go straight through as callbacks, and there is nothing to
// own.
QQuickItem *ViewsBuilder::makeTypeView(QQuickItem *parent, const QJSValue &selectPrompt,
                                       const QJSValue &scanTap, const QJSValue &tutorTap)
{
    return make(QLatin1String(typeView), parent,
                {{QStringLiteral("selectPrompt"), QVariant::fromValue(selectPrompt)},
                 {QStringLiteral("scanTap"), QVariant::fromValue(scanTap)},
                 {QStringLiteral("tutorTap"), QVariant::fromValue(tutorTap)}});
}

// The tutor chat is a text chat with the tutor prompt, always in the tab bar, with a callback for
// starting a new tutor chat.
QQuickItem *ViewsBuilder::makeTutorView(QQuickItem *parent, const QJSValue &newTutor)
{
    return makeChatScreen(parent, ChatMode::text(PromptType::tutor), true, newTutor);
}

// Only a text chat with the tutor prompt sits in the tab bar. A read-only chat from History, for
// example, does not. The new-tutor callback here is the empty function.
QQuickItem *ViewsBuilder::makeChatFrameView(QQuickItem *parent, const ChatMode &chatMode)
{
    const auto *text = std::get_if<ChatMode::Text>(&chatMode.value);
    const bool isInTabBar = text && text->prompt == PromptType::tutor;
    QQmlEngine *engine = parent ? qmlEngine(parent) : nullptr;
    return makeChatScreen(parent, chatMode, isInTabBar, engine ? doNothing(*engine) : QJSValue());
}

// An unknown kind builds nothing, and nothing has been made that needs freeing.
QQuickItem *ViewsBuilder::makeChatFrameViewForPrompt(QQuickItem *parent, const QString &prompt)
{
    const auto type = PromptType::fromRawValue(prompt);
    if (!type) {
        qCWarning(lcViewsBuilder) << "No chat for the unknown kind" << prompt;
        return nullptr;
    }
    return makeChatFrameView(parent, ChatMode::text(*type));
}

// The first chat also makes the rating prompt, network, title and conversation services in the
// container.
QQuickItem *ViewsBuilder::makeChatScreen(QQuickItem *parent, const ChatMode &chatMode,
                                         bool isInTabBar, const QJSValue &newTutor)
{
    auto *viewModel = new ChatViewModel(m_dependencies.ratingPromptService());
    auto *messagesViewModel = new MessagesViewModel(chatMode, m_dependencies.networkService(),
                                                    m_dependencies.titleService(),
                                                    m_dependencies.dataStore());
    // Only a chat opened in read mode is read-only.
    const bool isReadOnly = std::holds_alternative<ChatMode::Read>(chatMode.value);
    QQmlEngine *engine = parent ? qmlEngine(parent) : nullptr;
    // A JS closure over the builder, so the chat can open the camera by calling it with a parent
    // and a result action. Without an engine it stays undefined, and make() then fails in any
    // case.
    QJSValue cameraView;
    if (engine) {
        cameraView = engine->evaluate(QStringLiteral(
            "(function(builder) { return function(parent, resultAction) {"
            " return builder.makeCameraView(parent, resultAction); }; })"))
                         .call({engine->newQObject(this)});
    }
    return make(QLatin1String(chatFrameView), parent,
                {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)},
                 {QStringLiteral("messagesViewModel"), QVariant::fromValue(messagesViewModel)},
                 {QStringLiteral("isReadOnly"), isReadOnly},
                 {QStringLiteral("isInTabBar"), isInTabBar},
                 {QStringLiteral("newTutor"), QVariant::fromValue(newTutor)},
                 {QStringLiteral("cameraView"), QVariant::fromValue(cameraView)}},
                {viewModel, messagesViewModel});
}

// Every scan model gets its own camera service, starting unconfigured, over the container's one
// backend.
ScanViewModel *ViewsBuilder::makeScanViewModel()
{
    return new ScanViewModel(new CameraService(m_dependencies.cameraBackend(), CameraStatus::unconfigured));
}

QQuickItem *ViewsBuilder::makeScanView(QQuickItem *parent, const QString &promptType,
                                       const QJSValue &presentCameraPermission)
{
    auto *viewModel = makeScanViewModel();
    // Chats that start from a scan are built through makeChatFrameView, with the mode the scan
    // produces.
    auto *chatBuilder = new ChatBuilder(
        [this](QQuickItem *chatParent, const ChatMode &mode) {
            return makeChatFrameView(chatParent, mode);
        });
    return make(QStringLiteral("views/Scan/ScanView.qml"), parent,
                {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)},
                 {QStringLiteral("promptType"), promptType},
                 {QStringLiteral("chatBuilder"), QVariant::fromValue(chatBuilder)},
                 {QStringLiteral("presentCameraPermission"),
                  QVariant::fromValue(presentCameraPermission)}},
                {viewModel, chatBuilder});
}

// The camera view combines a scan model with a permission card; its result goes to resultAction.
QQuickItem *ViewsBuilder::makeCameraView(QQuickItem *parent, const QJSValue &resultAction)
{
    auto *viewModel = makeScanViewModel();
    auto *permissionCard = new PermissionCard(m_dependencies.appSettings());
    return make(QStringLiteral("views/Camera/CameraView.qml"), parent,
                {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)},
                 {QStringLiteral("permissionCard"), QVariant::fromValue(permissionCard)},
                 {QStringLiteral("resultAction"), QVariant::fromValue(resultAction)}},
                {viewModel, permissionCard});
}

// Takes only the card over app settings, with the callback QML uses to mark the card as presented.
QQuickItem *ViewsBuilder::makePermissionView(QQuickItem *parent, const QJSValue &setPresented)
{
    auto *card = new PermissionCard(m_dependencies.appSettings());
    return make(QStringLiteral("views/Scan/PermissionView.qml"), parent,
                {{QStringLiteral("card"), QVariant::fromValue(card)},
                 {QStringLiteral("setPresented"), QVariant::fromValue(setPresented)}},
                {card});
}

QQuickItem *ViewsBuilder::makeSettingsView(QQuickItem *parent)
{
    // Writes the chosen theme through the same publisher the root view reads.
    auto *viewModel = new SettingsViewModel(m_dependencies.appearancePreferenceStorage(),
                                            MailViewModel::sharedComposer(),
                                            m_dependencies.shareSheet());
    return make(QLatin1String(settingsView), parent,
                {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)}}, {viewModel});
}

QQuickItem *ViewsBuilder::makeHistoryView(QQuickItem *parent)
{
    auto *viewModel = new HistoryViewModel(m_dependencies.dataStore());
    // Chats reopened from History are built like any other chat frame, with the mode History hands
    // over.
    auto *chatBuilder = new ChatBuilder(
        [this](QQuickItem *chatParent, const ChatMode &mode) {
            return makeChatFrameView(chatParent, mode);
        });
    return make(QLatin1String(historyView), parent,
                {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)},
                 {QStringLiteral("chatBuilder"), QVariant::fromValue(chatBuilder)}},
                {viewModel, chatBuilder});
}

// Returns null when the owner has no engine. Otherwise the preload is a child of the owner.
// Because it is returned to QML, it is set to C++ ownership, which keeps the JS collector from
// deleting it.
ViewsPreload *ViewsBuilder::preloadTabsBehindHome(QObject *owner)
{
    QQmlEngine *engine = qmlEngine(owner);
    if (!engine)
        return nullptr;
    auto *preload = new ViewsPreload(*engine, viewUrls({chatFrameView, historyView, settingsView}), owner);
    QQmlEngine::setObjectOwnership(preload, QQmlEngine::CppOwnership);
    return preload;
}

QQuickItem *ViewsBuilder::makeWhatsNewView(QQuickItem *parent)
{
    // Reads and writes the last shown version through the container's shared publisher.
    auto *viewModel = new WhatsNewViewModel(m_dependencies.whatsNewStorage());
    return make(QStringLiteral("views/WhatsNew/WhatsNewView.qml"), parent,
                {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)}}, {viewModel});
}
