/*
 * Drives the rating prompt's buttons: a store review request, a feedback mail attempt, or closing.
 * Shown state for the mail sheet and the no-mail alert lives in two guarded flags.
 */
#include "views/RatingPrompt/RatingPromptViewModel.h"

#include "common/AppInfo.h"
#include "common/Logger.h"
#include "platform/DeviceDescription.h"
#include "platform/RecordingStoreReview.h"
#include "views/Common/DiagnosticsMessage.h"
#include "views/Common/MailRequest.h"
#include "views/Common/MailViewModel.h"

// The default constructor uses the shared store review and the shared mail composer.
RatingPromptViewModel::RatingPromptViewModel(QObject *parent)
    : RatingPromptViewModel(sharedStoreReview(), MailViewModel::sharedComposer(), parent)
{
}

RatingPromptViewModel::RatingPromptViewModel(StoreReview &storeReview, MailComposer &mailComposer, QObject *parent)
    : QObject(parent)
    , m_storeReview(storeReview)
    , m_mailComposer(mailComposer)
{
}

StoreReview &RatingPromptViewModel::sharedStoreReview()
{
    // A function-local static, so every prompt shares one instance, made on first use.
    static RecordingStoreReview storeReview;
    return storeReview;
}

void RatingPromptViewModel::setShowingMailView(bool showing)
{
    // An equal value returns here without a change signal.
    if (m_isShowingMailView == showing)
        return;
    m_isShowingMailView = showing;
    emit isShowingMailViewChanged();
}

void RatingPromptViewModel::setAlertNoMail(bool alert)
{
    if (m_alertNoMail == alert)
        return;
    m_alertNoMail = alert;
    emit alertNoMailChanged();
}

QStringList RatingPromptViewModel::feedbackRecipients() const
{
    // The single recipient comes from a build-time macro.
    return {QStringLiteral(VARLO_FEEDBACK_ADDRESS)};
}

QString RatingPromptViewModel::diagnosticsMessage() const
{
    // The short version is passed as it is, possibly without a value.
    return ::diagnosticsMessage(DeviceDescription::current(), AppInfo::shortVersion());
}

void RatingPromptViewModel::appeared()
{
    Logger::logEvent(QStringLiteral("rating_screen_shown"));
}

void RatingPromptViewModel::yes()
{
    // The dismissal is emitted before the review request, so the prompt goes away before the store
    // sheet comes up.
    emit dismissRequested();
    m_storeReview.requestReviewInActiveScene();
}

void RatingPromptViewModel::sendFeedback()
{
    // The first callback flips isShowingMailView and the second flips alertNoMail; which one runs
    // is for requestMailLater to decide.
    requestMailLater(
        this, m_mailComposer, [this] { setShowingMailView(!m_isShowingMailView); },
        [this] { setAlertNoMail(!m_alertNoMail); });
}

void RatingPromptViewModel::close()
{
    emit dismissRequested();
}

void RatingPromptViewModel::mailViewDismissed()
{
    // The flag is cleared before the dismissal, so a prompt shown again starts without the sheet.
    setShowingMailView(false);
    emit dismissRequested();
}
