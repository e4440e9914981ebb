#pragma once

#include "views/Chat/ChatViewModel.h"
#include "views/Chat/MessagesViewModel.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The chat screen's own state: what is typed, the focus, the dialogs, the
// attachment cover, the bar button and the tab bar's spacer. The
// conversation belongs to the engine and the rating flag to ChatViewModel;
// this object starts, feeds and retitles the one and counts sends with the
// other.
class ChatFrameViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MessagesViewModel *messagesViewModel READ messagesViewModel WRITE setMessagesViewModel NOTIFY modelsChanged)
    Q_PROPERTY(ChatViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY modelsChanged)
    Q_PROPERTY(bool isReadOnly READ isReadOnly WRITE setReadOnly NOTIFY settingChanged)
    Q_PROPERTY(bool isInTabBar READ isInTabBar WRITE setInTabBar NOTIFY settingChanged)
    Q_PROPERTY(bool isTutor READ isTutor NOTIFY modelsChanged)
    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY inputTextChanged)
    Q_PROPERTY(bool inputFocused READ inputFocused WRITE setInputFocused NOTIFY inputFocusedChanged)
    Q_PROPERTY(bool showCancelAlert READ showCancelAlert WRITE setShowCancelAlert NOTIFY showCancelAlertChanged)
    Q_PROPERTY(bool showNewChatAlert READ showNewChatAlert WRITE setShowNewChatAlert NOTIFY showNewChatAlertChanged)
    Q_PROPERTY(bool isAttachmentPresented READ isAttachmentPresented WRITE setAttachmentPresented NOTIFY isAttachmentPresentedChanged)
    Q_PROPERTY(BarButton barButton READ barButton NOTIFY barButtonChanged)
    Q_PROPERTY(qreal bottomPadding READ bottomPadding NOTIFY bottomPaddingChanged)

public:
    enum BarButton { NoButton, CloseButton, NewChatButton };
    Q_ENUM(BarButton)

    explicit ChatFrameViewModel(QObject *parent = nullptr);

    MessagesViewModel *messagesViewModel() const { return m_messagesViewModel; }
    void setMessagesViewModel(MessagesViewModel *model);
    ChatViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(ChatViewModel *model);
    bool isReadOnly() const { return m_isReadOnly; }
    void setReadOnly(bool readOnly);
    bool isInTabBar() const { return m_isInTabBar; }
    void setInTabBar(bool inTabBar);
    bool isTutor() const;

    QString inputText() const { return m_inputText; }
    void setInputText(const QString &text);
    bool inputFocused() const { return m_inputFocused; }
    void setInputFocused(bool focused);
    bool showCancelAlert() const { return m_showCancelAlert; }
    void setShowCancelAlert(bool show);
    bool showNewChatAlert() const { return m_showNewChatAlert; }
    void setShowNewChatAlert(bool show);
    bool isAttachmentPresented() const { return m_isAttachmentPresented; }
    void setAttachmentPresented(bool presented);
    BarButton barButton() const;
    qreal bottomPadding() const { return m_bottomPadding; }

    // The input row's send, from its button or the keyboard.
    Q_INVOKABLE void sendMessage();
    Q_INVOKABLE void openAttachment();
    // The photo the attachment screen took, into this conversation.
    Q_INVOKABLE void receivePhoto(const QImage &photo);
    // The close button: asks first when anything is typed.
    Q_INVOKABLE void closeOrConfirm();
    // The end-chat dialog's action.
    Q_INVOKABLE void endChat();
    // The new-chat button, and its dialog's action.
    Q_INVOKABLE void askForNewChat();
    Q_INVOKABLE void startNewChat();
    // The two readers of the bottom inset, without and with the keyboard.
    Q_INVOKABLE void setBottomSafeAreaInsets(qreal inset);
    Q_INVOKABLE void setCurrentSafeAreaInsets(qreal inset);
    Q_INVOKABLE void updateBottomPadding();
    Q_INVOKABLE void applyInitialFocus();
    Q_INVOKABLE void dismissRatingPrompt();
    // When the screen goes away: retitles the conversation after new answers.
    Q_INVOKABLE void screenDisappeared();

signals:
    void modelsChanged();
    void settingChanged();
    void inputTextChanged();
    void inputFocusedChanged();
    void showCancelAlertChanged();
    void showNewChatAlertChanged();
    void isAttachmentPresentedChanged();
    void barButtonChanged();
    void bottomPaddingChanged();
    // The sheet showing the screen should close.
    void dismissRequested();
    // The tutor tab should replace this chat with a fresh one.
    void newTutorRequested();

private:
    bool isWaitingAnswer() const;

    QPointer<MessagesViewModel> m_messagesViewModel;
    QPointer<ChatViewModel> m_viewModel;
    QMetaObject::Connection m_rowCountConnection;
    bool m_isReadOnly = false;
    bool m_isInTabBar = false;
    QString m_inputText;
    bool m_inputFocused = false;
    bool m_showCancelAlert = false;
    bool m_showNewChatAlert = false;
    bool m_isAttachmentPresented = false;
    qreal m_bottomSafeAreaInsets = 0;
    qreal m_currentSafeAreaInsets = 0;
    qreal m_bottomPadding = 0;
};
