/*
 * Gives the chat screen its conversation session. It creates the session with the screen's
 * services, then re-emits the session's change signals as its own. QML bindings on this object
 * therefore follow the session's state.
 */
#include "views/Chat/MessagesViewModel.h"

#include <QQmlEngine>

MessagesViewModel::MessagesViewModel(ChatMode chatMode, NetworkSupporting &networkService,
                                     TitleServiceSupporting &titleService, DataStore &dataStore,
                                     ConversationTimings timings, QObject *parent)
    : QObject(parent)
    , m_session(ConversationSession::create(std::move(chatMode), networkService, titleService, dataStore, timings))
{
    // The rows belong to the session, never to the screen's engine.
    QQmlEngine::setObjectOwnership(m_session->messages(), QQmlEngine::CppOwnership);
    // This object is the context, so each forward ends when the view model is destroyed, even
    // while the session lives on to finish its work.
    connect(m_session.get(), &ConversationSession::isWaitingAnswerChanged, this,
            &MessagesViewModel::isWaitingAnswerChanged);
    connect(m_session.get(), &ConversationSession::needUpdateTitleChanged, this,
            &MessagesViewModel::needUpdateTitleChanged);
    connect(m_session.get(), &ConversationSession::navigationTitleChanged, this,
            &MessagesViewModel::navigationTitleChanged);
    connect(m_session.get(), &ConversationSession::titleChanged, this, &MessagesViewModel::titleChanged);
    connect(m_session.get(), &ConversationSession::isPreparingRowsChanged, this,
            &MessagesViewModel::isPreparingRowsChanged);
}
