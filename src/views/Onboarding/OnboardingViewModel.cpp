/*
 * Steps through the onboarding pages and, through a single-shot timer, asks for tracking
 * permission shortly after the onboarding appears.
 */
#include "views/Onboarding/OnboardingViewModel.h"

#include "common/Logger.h"

OnboardingViewModel::OnboardingViewModel(TrackingAuthorization &trackingAuthorization, QObject *parent)
    : QObject(parent)
    , m_trackingAuthorization(trackingAuthorization)
{
    m_trackingDelay.setSingleShot(true);
    // trackingRequestDelayMs is 1000.
    m_trackingDelay.setInterval(trackingRequestDelayMs);
    connect(&m_trackingDelay, &QTimer::timeout, this, &OnboardingViewModel::requestTracking);
}

OnboardingViewModel::~OnboardingViewModel()
{
    // A request still waiting runs now, so closing early never skips it.
    if (m_trackingDelay.isActive())
        requestTracking();
}

int OnboardingViewModel::pageCount() const
{
    return int(OnboardingPages::allCases().size());
}

QString OnboardingViewModel::title() const
{
    return OnboardingPages::title(m_currentPage);
}

void OnboardingViewModel::showNextPage()
{
    // From anyTopic (3), raw 4 gives none, so finished fires and the page stays put.
    const std::optional<OnboardingPage> next = OnboardingPages::fromRawValue(int(m_currentPage) + 1);
    if (!next) {
        emit finished();
        return;
    }
    m_currentPage = *next;
    emit currentPageChanged();
}

void OnboardingViewModel::pageShown(int page)
{
    const std::optional<OnboardingPage> shown = OnboardingPages::fromRawValue(page);
    // Out-of-range pages log nothing. Page 0 logs "onboarding_screen_1_shown" with id "1".
    if (!shown)
        return;
    const QString number = OnboardingPages::eventNumber(*shown);
    Logger::logEvent(QStringLiteral("onboarding_screen_%1_shown").arg(number),
                     QMap<QString, QString>{{QStringLiteral("id"), number}});
}

void OnboardingViewModel::appeared()
{
    // Calling this again restarts the full second.
    m_trackingDelay.start();
}

void OnboardingViewModel::requestTracking()
{
    // Stopping first keeps the destructor from asking a second time.
    m_trackingDelay.stop();
    m_trackingAuthorization.requestTrackingAuthorization();
}
