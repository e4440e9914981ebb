#include "app/AppDelegate.h"

#include "app/Dependencies.h"
#include "app/UiFont.h"
#include "app/ViewsBuilder.h"
#include "common/Logger.h"
#include "platform/FirebaseApp.h"

#include <cmath>

AppDelegate::AppDelegate(KeyValueStore &store, QString databasePath)
    : m_store(store)
    , m_databasePath(std::move(databasePath))
{
}

// The builder, declared last, goes before the container it refers to.
AppDelegate::~AppDelegate() = default;

Dependencies &AppDelegate::dependencies()
{
    if (!m_dependencies)
        m_dependencies = std::make_unique<Dependencies>(m_store, m_databasePath);
    return *m_dependencies;
}

ViewsBuilder &AppDelegate::viewsBuilder()
{
    if (!m_viewsBuilder)
        m_viewsBuilder = std::make_unique<ViewsBuilder>(dependencies());
    return *m_viewsBuilder;
}

bool AppDelegate::applicationDidFinishLaunching()
{
    FirebaseApp &firebase = FirebaseApp::shared();
    firebase.setLoggerLevel(FirebaseApp::errorLoggerLevel);
    firebase.configure();
    Logger::setUserProperty(QStringLiteral("body_font_size"), wholeNumber(bodyFontPointSize()));
    Logger::setUserProperty(QStringLiteral("preferred_theme"),
                            rawValue(dependencies().userStorage().preferredTheme()));
    return true;
}

// Body text is drawn at the UI font's size whatever the desktop's font, and
// the launch handler runs before that font is installed: the application
// font read here would be the platform's default.
qreal AppDelegate::bodyFontPointSize()
{
    return UiFont::pixelSize;
}

QString AppDelegate::wholeNumber(qreal size)
{
    return QString::number(qint64(std::trunc(size)));
}
