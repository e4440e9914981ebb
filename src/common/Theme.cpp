#include "common/Theme.h"

#include "common/LocalizedText.h"

QString rawValue(Theme theme)
{
    switch (theme) {
    case Theme::system:
        return QStringLiteral("system");
    case Theme::light:
        return QStringLiteral("light");
    case Theme::dark:
        return QStringLiteral("dark");
    }
    Q_UNREACHABLE();
}

template<>
std::optional<Theme> fromRawValue<Theme>(const QString &raw)
{
    for (Theme theme : allCases<Theme>()) {
        if (rawValue(theme) == raw)
            return theme;
    }
    return std::nullopt;
}

template<>
QList<Theme> allCases<Theme>()
{
    return {Theme::system, Theme::light, Theme::dark};
}

QString title(Theme theme)
{
    switch (theme) {
    case Theme::system:
        return LocalizedText::Theme::system();
    case Theme::light:
        return LocalizedText::Theme::light();
    case Theme::dark:
        return LocalizedText::Theme::dark();
    }
    Q_UNREACHABLE();
}

ImageResource icon(Theme theme)
{
    switch (theme) {
    case Theme::system:
        return ImageResource::Themes::system();
    case Theme::light:
        return ImageResource::Themes::light();
    case Theme::dark:
        return ImageResource::Themes::dark();
    }
    Q_UNREACHABLE();
}

std::optional<ColorScheme> colorScheme(Theme theme)
{
    switch (theme) {
    case Theme::system:
        return std::nullopt;
    case Theme::light:
        return ColorScheme::light;
    case Theme::dark:
        return ColorScheme::dark;
    }
    Q_UNREACHABLE();
}
