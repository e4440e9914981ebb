#pragma once

#include "platform/TrackingAuthorization.h"
#include "views/Onboarding/OnboardingPage.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The first-run pages: Continue moves to the next page and, after the last,
// finishes. A second after the onboarding shows, it asks for tracking
// permission; the answer is not used.
class OnboardingViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ViewsBuilder")
    // The page's raw value, 0 to 3.
    Q_PROPERTY(int currentPage READ currentPageValue NOTIFY currentPageChanged)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY currentPageChanged)

public:
    static constexpr int trackingRequestDelayMs = 1000;

    explicit OnboardingViewModel(TrackingAuthorization &trackingAuthorization, QObject *parent = nullptr);
    // An onboarding gone within its first second still asks, at once.
    ~OnboardingViewModel() override;

    OnboardingPage currentPage() const { return m_currentPage; }
    int currentPageValue() const { return int(m_currentPage); }
    int pageCount() const;
    QString title() const;

    // Continue on the current page: the next page, or finished() after the last.
    Q_INVOKABLE void showNextPage();
    // Logs "onboarding_screen_<n>_shown" each time a page's view shows.
    Q_INVOKABLE void pageShown(int page);
    // Starts the wait before the tracking request.
    Q_INVOKABLE void appeared();

signals:
    void currentPageChanged();
    void finished();

private:
    void requestTracking();

    TrackingAuthorization &m_trackingAuthorization;
    OnboardingPage m_currentPage = OnboardingPage::welocme;
    QTimer m_trackingDelay;
};
