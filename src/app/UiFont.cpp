#include "app/UiFont.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUiFont, "varlo.font")

namespace UiFont {

namespace {

// How many of the family's font files could be added to the application.
int addFontFiles()
{
    int loaded = 0;
    QDirIterator files(QStringLiteral("/usr/share/fonts"),
                       {QStringLiteral("Inter-*.otf"), QStringLiteral("Inter-*.ttf"),
                        QStringLiteral("Inter*.ttc")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        if (QFontDatabase::addApplicationFont(files.next()) >= 0)
            ++loaded;
    }
    return loaded;
}

} // namespace

QString install()
{
    // Installed for the whole system, the family needs no files of ours:
    // reading them again costs start-up time.
    const bool available = QFontDatabase::hasFamily(QLatin1String(family)) || addFontFiles() > 0;
    if (!available) {
        qCWarning(lcUiFont) << "UI font" << family << "not found; using the default family";
        return QGuiApplication::font().family();
    }
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(17);
    QGuiApplication::setFont(font);
    return font.family();
}

} // namespace UiFont
