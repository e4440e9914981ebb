/*
 * Converts the rating prompt's counter to and from JSON, passing the date through JSONDate and
 * taking the count only as a whole number.
 */
#include "common/ChatPositiveUsage.h"

#include "common/JSONDate.h"

namespace {

const QString countMember = QStringLiteral("positiveUsageCount");
const QString presentedMember = QStringLiteral("presentedLastAt");
const QString versionMember = QStringLiteral("lastVersionRated");

// A whole number, written with or without a fraction, that a 64-bit count holds.
std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    // Two defaults tell a stored value from a refusal.
    const qint64 whole = value.toInteger(0);
    // toInteger gives its default for any non-integer, so a 0 is a real stored value only if the
    // default 1 also yields 0; for example 2.0 gives 2 both times, while 2.5 gives 0 and then 1
    // and is refused.
    if (whole == 0 && value.toInteger(1) != 0)
        return std::nullopt;
    return whole;
}

} // namespace

ChatPositiveUsage ChatPositiveUsage::defaultValue()
{
    return ChatPositiveUsage{0, JSONDate::distantPast(), QString()};
}

std::optional<QJsonObject> ChatPositiveUsage::toJson() const
{
    const auto presented = JSONDate::encode(presentedLastAt);
    if (!presented)
        return std::nullopt;
    return QJsonObject{
        {countMember, positiveUsageCount},
        {presentedMember, *presented},
        {versionMember, lastVersionRated},
    };
}

std::optional<ChatPositiveUsage> ChatPositiveUsage::fromJson(const QJsonObject &json)
{
    const auto count = wholeNumber(json.value(countMember));
    const QJsonValue presentedValue = json.value(presentedMember);
    // A date member that is not a number counts as absent and is never decoded.
    const auto presented = presentedValue.isDouble() ? JSONDate::decode(presentedValue.toDouble())
                                                     : std::nullopt;
    const QJsonValue version = json.value(versionMember);
    // Any one missing or mistyped member refuses the whole object; nothing falls back to
    // defaultValue.
    if (!count || !presented || !version.isString())
        return std::nullopt;
    return ChatPositiveUsage{*count, *presented, version.toString()};
}
