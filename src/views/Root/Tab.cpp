/*
 * Maps each Tab case to its raw string, localized caption and tab-bar icon, and maps a raw string
 * back to its case. Each table lists the same five cases. fromRawValue searches the list from
 * allCases, so a case left out of that list could never be parsed.
 */
#include "views/Root/Tab.h"

#include "common/LocalizedText.h"

QString rawValue(Tab tab)
{
    switch (tab) {
    case Tab::type:
        return QStringLiteral("type");
    case Tab::tutor:
        return QStringLiteral("tutor");
    case Tab::scan:
        return QStringLiteral("scan");
    case Tab::history:
        return QStringLiteral("history");
    case Tab::settings:
        return QStringLiteral("settings");
    }
    // Every enumerator returns above; only a value cast from outside the enum gets here.
    Q_UNREACHABLE();
}

template<>
std::optional<Tab> fromRawValue<Tab>(const QString &raw)
{
    // Compares case-sensitively against each raw value in turn: "Scan" or " scan" gives none.
    for (Tab tab : allCases<Tab>()) {
        if (rawValue(tab) == raw)
            return tab;
    }
    return std::nullopt;
}

template<>
QList<Tab> allCases<Tab>()
{
    // Keeps the enum's order, which is also the order fromRawValue tries.
    return {Tab::type, Tab::tutor, Tab::scan, Tab::history, Tab::settings};
}

QString title(Tab tab)
{
    switch (tab) {
    case Tab::type:
        return LocalizedText::TypeView::home();
    case Tab::tutor:
        return LocalizedText::TypeView::tutor();
    case Tab::scan:
        return LocalizedText::TypeView::scan();
    case Tab::history:
        return LocalizedText::TypeView::history();
    case Tab::settings:
        return LocalizedText::TypeView::settings();
    }
    Q_UNREACHABLE();
}

const ImageResource &icon(Tab tab)
{
    switch (tab) {
    case Tab::type:
        return ImageResource::TabBar::home();
    case Tab::tutor:
        return ImageResource::TabBar::tutor();
    case Tab::scan:
        return ImageResource::TabBar::scan();
    case Tab::history:
        return ImageResource::TabBar::history();
    case Tab::settings:
        return ImageResource::TabBar::settings();
    }
    Q_UNREACHABLE();
}
