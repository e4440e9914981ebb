#include "views/History/HistorySectionTitle.h"

#include "common/LocalizedText.h"

#include <QDateTime>
#include <QLocale>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace {

// The locale's relative words, capitalised as a heading stands alone
// ("Today" in English). Made once per locale, on the main thread.
icu::DateFormat *relativeDateFormat()
{
    static QString localeName;
    static std::unique_ptr<icu::DateFormat> format;
    const QString current = QLocale().name();
    if (!format || localeName != current) {
        localeName = current;
        const auto style = static_cast<icu::DateFormat::EStyle>(icu::DateFormat::kMedium | icu::DateFormat::kRelative);
        format.reset(icu::DateFormat::createDateInstance(style, icu::Locale(current.toUtf8().constData())));
        if (format) {
            UErrorCode status = U_ZERO_ERROR;
            format->setContext(UDISPCTX_CAPITALIZATION_FOR_STANDALONE, status);
            // ICU keeps the zone it first read; UTC keeps its idea of today apart from ours.
            format->setTimeZone(*icu::TimeZone::getGMT());
        }
    }
    return format.get();
}

// ICU tells today and yesterday by the real clock, so it is handed the real
// day at the same distance from today as the caller's, in its own zone.
QString relativeDayName(qint64 daysAgo)
{
    const QDateTime noon(QDateTime::currentDateTimeUtc().date().addDays(-daysAgo), QTime(12, 0), Qt::UTC);
    icu::DateFormat *format = relativeDateFormat();
    if (!format)
        return QLocale().toString(noon.date(), QLocale::ShortFormat);
    icu::UnicodeString text;
    format->format(static_cast<UDate>(noon.toMSecsSinceEpoch()), text);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace

QString historySectionTitle(const QDate &date, const QDate &today)
{
    if (date == today || date == today.addDays(-1))
        return relativeDayName(date.daysTo(today));
    if (date.year() == today.year() && date.month() == today.month())
        return LocalizedText::History::thisMonth();
    const QLocale locale;
    if (date.year() == today.year())
        return locale.toString(date, QStringLiteral("MMMM"));
    return locale.toString(date, QStringLiteral("MMMM yyyy"));
}

void prepareHistorySectionTitles()
{
    relativeDateFormat();
}
