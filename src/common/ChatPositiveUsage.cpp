#include "common/ChatPositiveUsage.h"

#include "common/JSONDate.h"

#include <cmath>
#include <limits>

namespace {

const QString countMember = QStringLiteral("positiveUsageCount");
const QString presentedMember = QStringLiteral("presentedLastAt");
const QString versionMember = QStringLiteral("lastVersionRated");

std::optional<int> integer(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::trunc(number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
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
    const auto count = integer(json.value(countMember));
    const QJsonValue presentedValue = json.value(presentedMember);
    const auto presented = presentedValue.isDouble() ? JSONDate::decode(presentedValue.toDouble())
                                                     : std::nullopt;
    const QJsonValue version = json.value(versionMember);
    if (!count || !presented || !version.isString())
        return std::nullopt;
    return ChatPositiveUsage{*count, *presented, version.toString()};
}
