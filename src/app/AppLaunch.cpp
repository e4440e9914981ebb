#include "app/AppLaunch.h"

#include "app/OfflineNetworkAccess.h"
#include "app/RendererWarmUp.h"
#include "app/UiFont.h"
#include "app/ViewsBuilder.h"
#include "common/ImageResource.h"
#include "common/ResourceImageProvider.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QQuickWindow>

AppLaunch::AppLaunch()
{
    QGuiApplication::setApplicationName(QStringLiteral("Varlo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Varlo"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VARLO_SHORT_VERSION));
    UiFont::install();
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(ImageResource::appIcon().image(QSize(256, 256)))));
    m_delegate = std::make_unique<AppDelegate>();
}

bool AppLaunch::start()
{
    m_delegate->applicationDidFinishLaunching();

    OfflineNetworkAccess::installInto(m_engine);
    ResourceImageProvider::installInto(m_engine);
    ViewsBuilder &builder = m_delegate->viewsBuilder();
    QQmlEngine::setObjectOwnership(&builder, QQmlEngine::CppOwnership);
    m_engine.setInitialProperties({{QStringLiteral("viewsBuilder"), QVariant::fromValue(&builder)}});
    m_engine.load(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Varlo/app/AppWindow.qml")));
    QQuickWindow *shown = window();
    if (shown)
        warmUpRendererAfterFirstFrame(*shown);
    return shown != nullptr;
}

QQuickWindow *AppLaunch::window() const
{
    const QList<QObject *> roots = m_engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}
