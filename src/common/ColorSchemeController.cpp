/*
 * Tracks the desktop's darkness by filtering application palette changes and combines it with an
 * optional preferred scheme into the effective dark flag. Every change goes through update(),
 * which compares the flag before and after, so darkChanged fires only when the result flips.
 */
#include "common/ColorSchemeController.h"

#include <QEvent>
#include <QGuiApplication>

ColorSchemeController::ColorSchemeController(QObject *parent)
    : QObject(parent)
{
    // Read once up front, since the filter only sees later palette changes.
    m_systemDark = isDark(QGuiApplication::palette());
    qApp->installEventFilter(this);
}

bool ColorSchemeController::isDark() const
{
    // Any value other than "light" or "dark", empty included, falls back to the desktop.
    if (m_preferredScheme == QLatin1String("dark"))
        return true;
    if (m_preferredScheme == QLatin1String("light"))
        return false;
    return m_systemDark;
}

bool ColorSchemeController::isDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightnessF()
           < palette.color(QPalette::WindowText).lightnessF();
}

void ColorSchemeController::setPreferredScheme(const QString &scheme)
{
    if (m_preferredScheme == scheme)
        return;
    // For example, going from empty to "dark" on a dark desktop changes the preference but not the
    // result, so only preferredSchemeChanged is emitted.
    update([&] { m_preferredScheme = scheme; });
    emit preferredSchemeChanged();
}

bool ColorSchemeController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        readSystemScheme();
    // The base filter returns false, so the palette change still reaches the application.
    return QObject::eventFilter(watched, event);
}

void ColorSchemeController::readSystemScheme()
{
    const bool systemDark = isDark(QGuiApplication::palette());
    if (systemDark == m_systemDark)
        return;
    update([&] { m_systemDark = systemDark; });
    emit systemDarkChanged();
}

void ColorSchemeController::update(const std::function<void()> &change)
{
    const bool wasDark = isDark();
    change();
    if (isDark() != wasDark)
        emit darkChanged();
}
