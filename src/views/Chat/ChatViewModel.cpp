#include "views/Chat/ChatViewModel.h"

ChatViewModel::ChatViewModel(RatingPromptSupporting &ratingPromptService, QObject *parent)
    : QObject(parent)
    , m_ratingPromptService(&ratingPromptService)
{
    setupBindings();
}

void ChatViewModel::setShouldPresentRatingPrompt(bool shouldPresent)
{
    if (m_shouldPresentRatingPrompt == shouldPresent)
        return;
    m_shouldPresentRatingPrompt = shouldPresent;
    emit shouldPresentRatingPromptChanged();
}

void ChatViewModel::setIsOnShow(bool onShow)
{
    if (m_isOnShow == onShow)
        return;
    m_isOnShow = onShow;
    emit isOnShowChanged();
}

void ChatViewModel::setupBindings()
{
    // Queued: the answer comes on a later turn of the main loop, after the
    // send that counted the use has finished. With this object as context, an
    // announcement still queued when the screen closes is dropped.
    connect(
        m_ratingPromptService, &RatingPromptSupporting::onUpdated, this,
        [this] {
            if (m_ratingPromptService && m_isOnShow)
                setShouldPresentRatingPrompt(m_ratingPromptService->shouldPresentPrompt());
        },
        Qt::QueuedConnection);
}
