#include "views/History/HistorySectionTitle.h"

#include "common/LocalizedText.h"

#include <QCoreApplication>
#include <QLocale>

QString historySectionTitle(const QDate &date, const QDate &today)
{
    if (date == today)
        return QCoreApplication::translate("HistorySectionTitle", "Today");
    if (date == today.addDays(-1))
        return QCoreApplication::translate("HistorySectionTitle", "Yesterday");
    if (date.year() == today.year() && date.month() == today.month())
        return LocalizedText::History::thisMonth();
    const QLocale locale;
    if (date.year() == today.year())
        return locale.toString(date, QStringLiteral("MMMM"));
    return locale.toString(date, QStringLiteral("MMMM yyyy"));
}
