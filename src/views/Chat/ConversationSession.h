#pragma once

#include "common/chat/ChatMode.h"
#include "platform/AppError.h"
#include "services/DataStore/ConversationStorageModel.h"
#include "services/DataStore/DataStore.h"
#include "services/DataStore/MessageStorageModel.h"
#include "services/NetworkService/GptRequest.h"
#include "services/NetworkService/NetworkSupporting.h"
#include "services/TitleServiceSupporting.h"
#include "views/Chat/ConversationTimings.h"
#include "views/Chat/EquationPreloader.h"
#include "views/Chat/MessageListModel.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

// One conversation held with the tutor: its rows, the request history sent
// with every request, its timed opening, answers and failures, its saves and
// its retitling. Lives on the main thread. Every pending step (a timer, a
// request, a save, a title) holds the session, so work still under way when
// the chat screen closes finishes and is saved; nothing ever reaches back to
// the screen's view model.
class ConversationSession : public QObject, public std::enable_shared_from_this<ConversationSession>
{
    Q_OBJECT
public:
    // The services must outlive every session; the store may go first (writes then stop).
    // An answer is handled and saved when its time comes; its row is placed
    // once the preloader has it ready to draw.
    static std::shared_ptr<ConversationSession> create(ChatMode chatMode, NetworkSupporting &networkService,
                                                       TitleServiceSupporting &titleService, DataStore &dataStore,
                                                       ConversationTimings timings = {},
                                                       AnswerPreloading &preloader = EquationPreloader::shared());

    ~ConversationSession() override;

    // Sessions still alive, closed chats finishing their work included.
    // Whoever tears the services down waits for this to reach zero.
    static int liveCount();
    // Sessions whose answer has been asked for and not come yet. When every
    // live session is one, the app's end waits for none of them.
    static int awaitingAnswerCount();

    const ChatMode &chatMode() const { return m_chatMode; }
    MessageListModel *messages() { return &m_messages; }
    bool isWaitingAnswer() const { return m_isWaitingAnswer; }
    bool needUpdateTitle() const { return m_needUpdateTitle; }
    const QString &navigationTitle() const { return m_navigationTitle; }
    // The conversation's title as History shows it: the stored one, the
    // generated one once stored, else the kind's title.
    const QString &title() const { return m_title; }
    // A stored conversation whose rows are not in yet: from the start until
    // every answer is ready to draw and the rows come, or the read failed.
    bool isPreparingRows() const { return m_isPreparingRows; }

    // The opening by chat mode; only the first call does anything.
    void start();
    // Ignored while an answer is awaited: overlapping turns would corrupt the history.
    void send(const QString &text);
    void send(const QImage &image);
    // Asks for a title and a category, and stores them; failures change nothing.
    void updateTitle();
    // The chat screen has closed: rows the last save failed to store get one more try.
    void close();

signals:
    void isWaitingAnswerChanged();
    void needUpdateTitleChanged();
    void navigationTitleChanged();
    void titleChanged();
    void isPreparingRowsChanged();

private:
    struct PendingAnswer;

    ConversationSession(ChatMode chatMode, NetworkSupporting &networkService, TitleServiceSupporting &titleService,
                        DataStore &dataStore, ConversationTimings timings, AnswerPreloading &preloader);

    PromptType kind() const { return m_chatMode.promptType(); }
    // Made on first use, the same record afterwards.
    const ConversationStorageModel &conversationStorageModel();

    void showGreeting();
    void sendScannedImage(const QImage &image);
    void presentScannedImage(const QImage &image);
    void receiveAnswer(const GptRequest &request, bool keepHistoryOnFailure);
    void finishAnswer(const std::shared_ptr<PendingAnswer> &pending);
    // Each gives the row that shows the outcome.
    Message handleAnswer(const QString &answer);
    Message handleError(const AppError &error, bool keepHistory);
    void applyTitle(const GeneratedTitle &generated);
    void loadMessages(const QString &conversationId);
    // The rows of the stored messages once every answer among them is ready to draw.
    void showStoredRows(const Result<QList<MessageStorageModel>> &stored);

    // Saves run one at a time; a save asked for meanwhile runs after the
    // current one, with the rows as they are then.
    void persist();
    void runSave();
    // The rows shown, with a handled outcome whose row is not drawn yet in place of the loading row.
    QList<Message> rowsToSave() const;
    void insertConversation(const std::shared_ptr<bool> &insertFailed);
    void saveUnsavedRows(const QList<Message> &rows, const std::shared_ptr<bool> &insertFailed);
    void finishSave();
    // Its stored conversation was deleted (from the history): the rows not
    // stored yet, and all that follow, go into a new one, as in a new chat.
    void startNewConversation();
    // After the store started afresh: what of this conversation it lost is saved again.
    void reconcileAfterDamage();

    void setIsWaitingAnswer(bool isWaiting);
    void setNeedUpdateTitle(bool needUpdate);
    void setNavigationTitle(const QString &title);
    void setTitle(const QString &title);
    void setIsPreparingRows(bool isPreparing);

    const ChatMode m_chatMode;
    NetworkSupporting &m_networkService;
    TitleServiceSupporting &m_titleService;
    QPointer<DataStore> m_dataStore;
    const ConversationTimings m_timings;
    AnswerPreloading &m_preloader;

    QList<GptRequest::Message> m_history;
    std::optional<ConversationStorageModel> m_conversationStorageModel;
    QList<MessageStorageModel> m_messageStorageModels;
    MessageListModel m_messages;
    bool m_isWaitingAnswer = false;
    bool m_needUpdateTitle = false;
    bool m_isPreparingRows = false;
    QString m_navigationTitle;
    QString m_title;
    // An answer or failure handled and saved whose row waits until it is ready to draw.
    std::optional<Message> m_unshownOutcome;

    bool m_started = false;
    int m_answersOnTheWire = 0;
    // Kept apart from the saved rows, so a failed first save of the rows
    // does not insert the conversation a second time.
    enum class Insert { notDone, pending, failed, done };
    Insert m_insert = Insert::notDone;
    // Saved rows a damaged store lost; they go again with the next save.
    QList<MessageStorageModel> m_lostModels;
    bool m_saveRunning = false;
    bool m_saveRequested = false;
    bool m_lastSaveFailed = false;
    // Rows shown that belonged to a stored conversation since deleted.
    qsizetype m_rowsOfDeletedConversation = 0;

    int m_answers = 0;
    // Title requests under way, and the answers the newest was asked after.
    int m_titleRequests = 0;
    int m_titledAnswers = 0;
};
