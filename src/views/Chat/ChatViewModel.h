#pragma once

#include "views/RatingPrompt/RatingPromptSupporting.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The chat screen's rating-prompt flag. After every positive use the rating
// service announces, it asks the service whether the prompt is due and
// publishes the answer; the screen sets the flag back to false on dismissal.
class ChatViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen factory with the app's rating service.")
    Q_PROPERTY(bool shouldPresentRatingPrompt READ shouldPresentRatingPrompt
                   WRITE setShouldPresentRatingPrompt NOTIFY shouldPresentRatingPromptChanged)
    // The screen counts each sent text through it.
    Q_PROPERTY(RatingPromptSupporting *ratingPromptService READ ratingPromptService CONSTANT)
    // Whether its screen is on show; one out of sight (the tutor tab under
    // another tab) does not ask, since a true answer uses the prompt up.
    Q_PROPERTY(bool isOnShow READ isOnShow WRITE setIsOnShow NOTIFY isOnShowChanged)
public:
    // Does not ask the service anything yet.
    explicit ChatViewModel(RatingPromptSupporting &ratingPromptService, QObject *parent = nullptr);

    bool shouldPresentRatingPrompt() const { return m_shouldPresentRatingPrompt; }
    void setShouldPresentRatingPrompt(bool shouldPresent);

    bool isOnShow() const { return m_isOnShow; }
    void setIsOnShow(bool onShow);

    // None once the service is gone.
    RatingPromptSupporting *ratingPromptService() const { return m_ratingPromptService; }

signals:
    void shouldPresentRatingPromptChanged();
    void isOnShowChanged();

private:
    void setupBindings();

    bool m_shouldPresentRatingPrompt = false;
    bool m_isOnShow = true;
    QPointer<RatingPromptSupporting> m_ratingPromptService;
};
