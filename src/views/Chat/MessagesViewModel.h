#pragma once

#include "views/Chat/ConversationSession.h"

#include <QImage>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The chat screen's view of one conversation. The conversation itself is a
// shared session that outlives this object while its work is pending, so an
// answer, a save or a title still under way when the screen closes finishes.
class MessagesViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen factory with the chat mode and the services.")
    Q_PROPERTY(MessageListModel *messages READ messages CONSTANT)
    Q_PROPERTY(bool isWaitingAnswer READ isWaitingAnswer NOTIFY isWaitingAnswerChanged)
    Q_PROPERTY(bool needUpdateTitle READ needUpdateTitle NOTIFY needUpdateTitleChanged)
    Q_PROPERTY(QString navigationTitle READ navigationTitle NOTIFY navigationTitleChanged)
    // The conversation's title as History shows it.
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool isPreparingRows READ isPreparingRows NOTIFY isPreparingRowsChanged)
public:
    // Nothing happens until start().
    MessagesViewModel(ChatMode chatMode, NetworkSupporting &networkService, TitleServiceSupporting &titleService,
                      DataStore &dataStore, ConversationTimings timings = {}, QObject *parent = nullptr);

    const ChatMode &chatMode() const { return m_session->chatMode(); }
    MessageListModel *messages() const { return m_session->messages(); }
    bool isWaitingAnswer() const { return m_session->isWaitingAnswer(); }
    bool needUpdateTitle() const { return m_session->needUpdateTitle(); }
    QString navigationTitle() const { return m_session->navigationTitle(); }
    QString title() const { return m_session->title(); }
    bool isPreparingRows() const { return m_session->isPreparingRows(); }

    // When the screen shows: the greeting, the scanned photo, or the stored rows.
    Q_INVOKABLE void start() { m_session->start(); }
    // The text goes as given; ignored while an answer is awaited.
    Q_INVOKABLE void send(const QString &text) { m_session->send(text); }
    // A photo into the open conversation; ignored while an answer is awaited.
    Q_INVOKABLE void send(const QImage &image) { m_session->send(image); }
    // Retitles the stored conversation; runs on after the screen has closed.
    Q_INVOKABLE void updateTitle() { m_session->updateTitle(); }
    // The screen has gone: rows the last save failed to store get one more try.
    void close() { m_session->close(); }

signals:
    void isWaitingAnswerChanged();
    void needUpdateTitleChanged();
    void navigationTitleChanged();
    void titleChanged();
    void isPreparingRowsChanged();

private:
    std::shared_ptr<ConversationSession> m_session;
};
