#include "app/UiFont.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUiFont, "varlo.font")

namespace UiFont {

QString install()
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
    if (loaded == 0 && !QFontDatabase::families().contains(QLatin1String(family))) {
        qCWarning(lcUiFont) << "UI font" << family << "not found; using the default family";
        return QGuiApplication::font().family();
    }
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(17);
    QGuiApplication::setFont(font);
    return font.family();
}

} // namespace UiFont
