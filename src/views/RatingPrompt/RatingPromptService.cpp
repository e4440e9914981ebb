/*
 * Decides when the rating prompt shows, from one stored usage record of count, last shown time and
 * rated version. Each check and count reads the record again and writes a whole new one back.
 */
#include "views/RatingPrompt/RatingPromptService.h"

#include "common/AppInfo.h"

namespace {

// Calendar days are the user's, in local time.
bool isSameLocalDay(const QDateTime &first, const QDateTime &second)
{
    // Both times are taken to local time, so the local calendar day decides, not the UTC date.
    return first.toLocalTime().date() == second.toLocalTime().date();
}

} // namespace

RatingPromptService::RatingPromptService(StoragePublisher<ChatPositiveUsage> &chatPositiveUsageStorage,
                                         int triggerRatingPromptAtCount, Clock now, QObject *parent)
    : RatingPromptSupporting(parent)
    , m_chatPositiveUsageStorage(chatPositiveUsageStorage)
    , m_triggerRatingPromptAtCount(triggerRatingPromptAtCount)
    , m_now(std::move(now))
{
}

QString RatingPromptService::currentAppVersion()
{
    return AppInfo::shortVersion().value_or(
        QStringLiteral("your platform does not support this feature."));
}

bool RatingPromptService::shouldPresentPrompt()
{
    const ChatPositiveUsage usage = m_chatPositiveUsageStorage.value();
    const QString version = currentAppVersion();
    // The checks run in order: a rated version, then too few uses, then an earlier showing today.
    // Any one of them answers no without writing.
    if (usage.lastVersionRated == version)
        return false;
    // With the default trigger of 2, a count of 1 answers no and a count of 2 goes on.
    if (usage.positiveUsageCount < m_triggerRatingPromptAtCount)
        return false;
    const QDateTime now = m_now();
    if (isSameLocalDay(usage.presentedLastAt, now))
        return false;
    // Recorded before the prompt is seen, so a decided prompt is never asked for again.
    m_chatPositiveUsageStorage.setValue(ChatPositiveUsage{0, now, version});
    return true;
}

void RatingPromptService::registerPositiveUsage()
{
    const ChatPositiveUsage usage = m_chatPositiveUsageStorage.value();
    // The time and version are carried over; only the count goes up, from 1 to 2 for example.
    m_chatPositiveUsageStorage.setValue(
        ChatPositiveUsage{usage.positiveUsageCount + 1, usage.presentedLastAt, usage.lastVersionRated});
    emit onUpdated();
}
