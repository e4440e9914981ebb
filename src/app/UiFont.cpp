/*
 * Registers the UI family's files from the system font folder with the font database, at most once
 * per process, then makes that family the application font at a fixed pixel size. prepare() can
 * run early on any thread. install() calls it again, and the static guard turns that second call
 * into nothing.
 */
#include "app/UiFont.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUiFont, "varlo.font")

namespace UiFont {

namespace {

void loadFontFiles()
{
    // Searches every subfolder for Inter's single fonts and collections. Each file found is added,
    // and a file that fails to load is passed over.
    QDirIterator files(QStringLiteral("/usr/share/fonts"),
                       {QStringLiteral("Inter-*.otf"), QStringLiteral("Inter-*.ttf"),
                        QStringLiteral("Inter*.ttc")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        QFontDatabase::addApplicationFont(files.next());
}

} // namespace

QFont chosen(const QStringList &families, const QFont &fallback)
{
    // The fallback keeps its family, but its size is replaced: a 10-point default font becomes a
    // 17-pixel one.
    QFont font = families.contains(QLatin1String(family)) ? QFont(QString::fromLatin1(family)) : fallback;
    font.setPixelSize(pixelSize);
    return font;
}

void prepare()
{
    // Installed for the whole system, the family needs no files of ours:
    // reading them again costs start-up time.
    static const bool loaded = [] {
        if (!QFontDatabase::hasFamily(QLatin1String(family)))
            loadFontFiles();
        return true;
    }();
    Q_UNUSED(loaded);
}

QString install()
{
    prepare();
    // The list is read after prepare(), so it includes the families just loaded from files.
    const QStringList families = QFontDatabase::families();
    if (!families.contains(QLatin1String(family)))
        qCWarning(lcUiFont) << "UI font" << family << "not found; using the default family";
    const QFont font = chosen(families, QGuiApplication::font());
    QGuiApplication::setFont(font);
    return font.family();
}

} // namespace UiFont
