/*
 * Holds the chat screen's own state and turns its actions into calls on the conversation's
 * MessagesViewModel and the rating flag's ChatViewModel. Each yes-or-no choice is made by
 * ChatFrameRules from the fields kept here. Both models are held through QPointer, so each is null
 * once destroyed, and every method that touches one checks it first. Setters return early when
 * nothing changes, so each notify signal fires only on a real change.
 */
#include "views/Chat/ChatFrameViewModel.h"

#include "views/Chat/ChatFrameRules.h"

ChatFrameViewModel::ChatFrameViewModel(QObject *parent)
    : QObject(parent)
{
}

void ChatFrameViewModel::setMessagesViewModel(MessagesViewModel *model)
{
    if (m_messagesViewModel == model)
        return;
    // Drops the previous model's row-count link first, so only the current conversation's count
    // drives barButtonChanged.
    disconnect(m_rowCountConnection);
    m_messagesViewModel = model;
    if (model)
        m_rowCountConnection = connect(model->messages(), &MessageListModel::countChanged, this,
                                       &ChatFrameViewModel::barButtonChanged);
    emit modelsChanged();
    // The bar button reads the row count, so a new model can change it even when its own count
    // signal stays quiet.
    emit barButtonChanged();
}

void ChatFrameViewModel::setViewModel(ChatViewModel *model)
{
    if (m_viewModel == model)
        return;
    m_viewModel = model;
    emit modelsChanged();
}

void ChatFrameViewModel::setReadOnly(bool readOnly)
{
    if (m_isReadOnly == readOnly)
        return;
    m_isReadOnly = readOnly;
    emit settingChanged();
}

void ChatFrameViewModel::setInTabBar(bool inTabBar)
{
    if (m_isInTabBar == inTabBar)
        return;
    m_isInTabBar = inTabBar;
    emit settingChanged();
    // The bar button depends on isInTabBar, so it is announced as well as the setting.
    emit barButtonChanged();
}

bool ChatFrameViewModel::isTutor() const
{
    // Without a model this is false.
    return m_messagesViewModel && m_messagesViewModel->chatMode().promptType() == PromptType::tutor;
}

bool ChatFrameViewModel::isWaitingAnswer() const
{
    return m_messagesViewModel && m_messagesViewModel->isWaitingAnswer();
}

void ChatFrameViewModel::setInputText(const QString &text)
{
    if (m_inputText == text)
        return;
    m_inputText = text;
    emit inputTextChanged();
}

void ChatFrameViewModel::setInputFocused(bool focused)
{
    if (m_inputFocused == focused)
        return;
    m_inputFocused = focused;
    emit inputFocusedChanged();
}

void ChatFrameViewModel::setShowCancelAlert(bool show)
{
    if (m_showCancelAlert == show)
        return;
    m_showCancelAlert = show;
    emit showCancelAlertChanged();
}

void ChatFrameViewModel::setShowNewChatAlert(bool show)
{
    if (m_showNewChatAlert == show)
        return;
    m_showNewChatAlert = show;
    emit showNewChatAlertChanged();
}

void ChatFrameViewModel::setAttachmentPresented(bool presented)
{
    if (m_isAttachmentPresented == presented)
        return;
    m_isAttachmentPresented = presented;
    emit isAttachmentPresentedChanged();
}

ChatFrameViewModel::BarButton ChatFrameViewModel::barButton() const
{
    // No model counts as zero rows, which gives close in a sheet and no button in the tab bar.
    const qsizetype rows = m_messagesViewModel ? m_messagesViewModel->messages()->count() : 0;
    switch (ChatFrameRules::barButton(m_isInTabBar, rows)) {
    case ChatFrameRules::BarButton::close:
        return CloseButton;
    case ChatFrameRules::BarButton::newChat:
        return NewChatButton;
    case ChatFrameRules::BarButton::none:
        return NoButton;
    }
    return NoButton;
}

void ChatFrameViewModel::sendMessage()
{
    // Text of only spaces and tabs, or any text while an answer is awaited, is ignored and the
    // field keeps its text.
    if (!m_messagesViewModel || !ChatFrameRules::canSend(m_inputText, isWaitingAnswer()))
        return;
    // The use is counted before the send, and only while the rating service still exists.
    if (m_viewModel && m_viewModel->ratingPromptService())
        m_viewModel->ratingPromptService()->registerPositiveUsage();
    m_messagesViewModel->send(m_inputText);
    // Clearing the field afterwards also lets closeOrConfirm close without asking.
    setInputText(QString());
}

void ChatFrameViewModel::openAttachment()
{
    // Input focus is dropped before the attachment cover is shown.
    setInputFocused(false);
    setAttachmentPresented(true);
}

void ChatFrameViewModel::receivePhoto(const QImage &photo)
{
    // No waiting check is made here; whether the photo goes out is left to the model's send.
    if (m_messagesViewModel)
        m_messagesViewModel->send(photo);
}

void ChatFrameViewModel::closeOrConfirm()
{
    // Even a single space counts as typed text and brings up the alert.
    if (ChatFrameRules::closeNeedsConfirmation(m_inputText))
        setShowCancelAlert(true);
    else
        emit dismissRequested();
}

void ChatFrameViewModel::endChat()
{
    // The alert is hidden before the dismissal is asked for.
    setShowCancelAlert(false);
    emit dismissRequested();
}

void ChatFrameViewModel::askForNewChat()
{
    setShowNewChatAlert(true);
}

void ChatFrameViewModel::startNewChat()
{
    setShowNewChatAlert(false);
    emit newTutorRequested();
}

void ChatFrameViewModel::setBottomSafeAreaInsets(qreal inset)
{
    m_bottomSafeAreaInsets = inset;
    updateBottomPadding();
}

void ChatFrameViewModel::setCurrentSafeAreaInsets(qreal inset)
{
    m_currentSafeAreaInsets = inset;
    updateBottomPadding();
}

void ChatFrameViewModel::updateBottomPadding()
{
    const qreal padding = ChatFrameRules::bottomPadding(m_bottomSafeAreaInsets, m_currentSafeAreaInsets);
    // Adding 1 to both sides keeps qFuzzyCompare usable when either value is 0, where it would
    // otherwise never report equal.
    if (qFuzzyCompare(padding + 1, m_bottomPadding + 1))
        return;
    m_bottomPadding = padding;
    emit bottomPaddingChanged();
}

void ChatFrameViewModel::applyInitialFocus()
{
    // This only ever sets focus; it never removes it.
    if (ChatFrameRules::takesInitialFocus(isWaitingAnswer(), m_isInTabBar))
        setInputFocused(true);
}

void ChatFrameViewModel::dismissRatingPrompt()
{
    if (m_viewModel)
        m_viewModel->setShouldPresentRatingPrompt(false);
}

void ChatFrameViewModel::screenDisappeared()
{
    if (!m_messagesViewModel)
        return;
    // A retitle is asked for only when the model reports new answers, and always before the model
    // is closed.
    if (m_messagesViewModel->needUpdateTitle())
        m_messagesViewModel->updateTitle();
    m_messagesViewModel->close();
}
