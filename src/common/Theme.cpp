/*
 * Converts Theme to and from its stored text. Parsing searches allCases, so a new case needs both
 * a name in rawValue and a place in that list.
 */
#include "common/Theme.h"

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
