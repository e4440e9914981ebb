#pragma once

#include "common/StoragePublisher.h"
#include "common/ChatPositiveUsage.h"
#include "views/RatingPrompt/RatingPromptSupporting.h"

#include <QDateTime>
#include <QString>

#include <functional>

// Shows the prompt from the second positive use on, never twice on one local
// calendar day, and never again for an app version it was shown for.
class RatingPromptService final : public RatingPromptSupporting
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // The storage must outlive the service. The clock gives the present
    // moment; tests pass their own to cross day boundaries.
    explicit RatingPromptService(StoragePublisher<ChatPositiveUsage> &chatPositiveUsageStorage,
                                 int triggerRatingPromptAtCount = 2,
                                 Clock now = &QDateTime::currentDateTime,
                                 QObject *parent = nullptr);

    // The app's short version, or a fixed text standing in for it when the
    // app has none (compared and stored like any version).
    static QString currentAppVersion();

    bool shouldPresentPrompt() override;
    void registerPositiveUsage() override;

private:
    StoragePublisher<ChatPositiveUsage> &m_chatPositiveUsageStorage;
    const int m_triggerRatingPromptAtCount;
    const Clock m_now;
};
