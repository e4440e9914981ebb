#include "views/Chat/ConversationSession.h"

#include "common/Logger.h"
#include "common/chat/RandomLoadingText.h"
#include "platform/UrlError.h"
#include "services/DataStore/CoreDataError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSet>
#include <QTimer>
#include <QUuid>

namespace {

GptRequest::Message textMessage(const QString &text, GptRequest::Role role)
{
    return GptRequest::Message({GptRequest::Content::text(text)}, role);
}

// None for a loading row, which is never saved.
std::optional<MessageStorageModel::Contetn> storedContent(const Message &row)
{
    switch (row.kind()) {
    case Message::Kind::user: return MessageStorageModel::Contetn::user(row.text());
    case Message::Kind::image: return MessageStorageModel::Contetn::image(row.image());
    case Message::Kind::assistant: return MessageStorageModel::Contetn::assistant(row.text());
    case Message::Kind::error: return MessageStorageModel::Contetn::error(*row.notification());
    case Message::Kind::loading: return std::nullopt;
    }
    Q_UNREACHABLE();
}

Message visibleRow(const MessageStorageModel::Contetn &content)
{
    switch (content.kind()) {
    case MessageStorageModel::Contetn::Kind::user: return Message::user(content.text());
    case MessageStorageModel::Contetn::Kind::assistant: return Message::assistant(content.text());
    case MessageStorageModel::Contetn::Kind::image: return Message::image(content.image());
    case MessageStorageModel::Contetn::Kind::error: return Message::error(*content.notification());
    }
    Q_UNREACHABLE();
}

QString newIdentifier()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

// One answer task: the reply, whether the loading row has had its time,
// the row that shows the outcome once handled, and whether that row is ready to draw.
struct ConversationSession::PendingAnswer
{
    bool keepHistoryOnFailure = false;
    std::optional<Result<QString>> reply;
    bool due = false;
    std::optional<Message> outcome;
    bool ready = false;
    bool shown = false;
    // Once the reply has come, the session is kept until its outcome is handled.
    std::shared_ptr<ConversationSession> session;
};

namespace {
// Sessions live on the main thread only.
int liveSessions = 0;
int sessionsAwaitingAnswers = 0;
} // namespace

std::shared_ptr<ConversationSession> ConversationSession::create(ChatMode chatMode, NetworkSupporting &networkService,
                                                                 TitleServiceSupporting &titleService,
                                                                 DataStore &dataStore, ConversationTimings timings,
                                                                 AnswerPreloading &preloader)
{
    // The last holder may let go inside a handler of this very session. Once
    // the application object is going, its event queue may be locked while the
    // holder goes with a queued event: the process is ending, the session stays.
    return std::shared_ptr<ConversationSession>(
        new ConversationSession(std::move(chatMode), networkService, titleService, dataStore, timings, preloader),
        [](ConversationSession *session) {
            if (QCoreApplication::instance())
                session->deleteLater();
        });
}

ConversationSession::ConversationSession(ChatMode chatMode, NetworkSupporting &networkService,
                                         TitleServiceSupporting &titleService, DataStore &dataStore,
                                         ConversationTimings timings, AnswerPreloading &preloader)
    : m_chatMode(std::move(chatMode))
    , m_networkService(networkService)
    , m_titleService(titleService)
    , m_dataStore(&dataStore)
    , m_timings(timings)
    , m_preloader(preloader)
{
    m_navigationTitle = kind() == PromptType::tutor ? QString() : kind().title();
    const auto *read = std::get_if<ChatMode::Read>(&m_chatMode.value);
    m_title = read ? read->conversation.title : kind().title();
    m_isWaitingAnswer = std::holds_alternative<ChatMode::Scan>(m_chatMode.value);
    m_isPreparingRows = std::holds_alternative<ChatMode::Read>(m_chatMode.value);
    connect(&dataStore, &DataStore::recoveredFromDamage, this, &ConversationSession::reconcileAfterDamage);
    ++liveSessions;
}

ConversationSession::~ConversationSession()
{
    --liveSessions;
    // An answer dropped with its handler never came.
    if (m_answersOnTheWire > 0)
        --sessionsAwaitingAnswers;
}

int ConversationSession::liveCount()
{
    return liveSessions;
}

int ConversationSession::awaitingAnswerCount()
{
    return sessionsAwaitingAnswers;
}

const ConversationStorageModel &ConversationSession::conversationStorageModel()
{
    if (!m_conversationStorageModel)
        m_conversationStorageModel = ConversationStorageModel{newIdentifier(), QDateTime::currentDateTime(),
                                                              kind().title(), storedType(kind())};
    return *m_conversationStorageModel;
}

void ConversationSession::start()
{
    // A second opening would repeat the greeting or send the photo again.
    if (m_started)
        return;
    m_started = true;

    auto self = shared_from_this();
    if (std::holds_alternative<ChatMode::Text>(m_chatMode.value)) {
        QTimer::singleShot(m_timings.greeting, Qt::PreciseTimer, this, [self] { self->showGreeting(); });
    } else if (const auto *scan = std::get_if<ChatMode::Scan>(&m_chatMode.value)) {
        m_history = {textMessage(kind().greeting(), GptRequest::Role::assistant)};
        m_messages.append(Message::assistant(kind().greeting()));
        QTimer::singleShot(m_timings.greeting, Qt::PreciseTimer, this,
                           [self, image = scan->image] { self->sendScannedImage(image); });
    } else {
        loadMessages(std::get<ChatMode::Read>(m_chatMode.value).conversation.id);
    }
}

void ConversationSession::showGreeting()
{
    m_messages.append(Message::assistant(kind().greeting()));
}

void ConversationSession::sendScannedImage(const QImage &image)
{
    m_history.append(GptRequest::Message(image));
    auto self = shared_from_this();
    QTimer::singleShot(m_timings.scannedPhoto, Qt::PreciseTimer, this,
                       [self, image] { self->presentScannedImage(image); });
}

void ConversationSession::presentScannedImage(const QImage &image)
{
    m_messages.append(Message::image(image));
    receiveAnswer(GptRequest(m_history, GptRequest::RequestType::math), true);
}

void ConversationSession::send(const QString &text)
{
    if (m_isWaitingAnswer)
        return;
    setIsWaitingAnswer(true);
    m_messages.append(Message::user(text));
    m_history.append(textMessage(text, GptRequest::Role::user));
    receiveAnswer(GptRequest(m_history, GptRequest::requestTypeFor(kind())), false);
}

void ConversationSession::send(const QImage &image)
{
    if (m_isWaitingAnswer)
        return;
    m_history.append(GptRequest::Message(image));
    m_messages.append(Message::image(image));
    setIsWaitingAnswer(true);
    receiveAnswer(GptRequest(m_history, GptRequest::RequestType::math), true);
}

void ConversationSession::receiveAnswer(const GptRequest &request, bool keepHistoryOnFailure)
{
    auto self = shared_from_this();
    auto pending = std::make_shared<PendingAnswer>();
    pending->keepHistoryOnFailure = keepHistoryOnFailure;

    if (m_answersOnTheWire++ == 0)
        ++sessionsAwaitingAnswers;
    m_networkService.sendChatRequest(request, this, [self, pending](Result<QString> reply) {
        if (--self->m_answersOnTheWire == 0)
            --sessionsAwaitingAnswers;
        const std::optional<QString> answer = reply.hasValue() ? std::optional<QString>(reply.value()) : std::nullopt;
        pending->reply = std::move(reply);
        pending->session = self;
        // A failure has nothing to typeset.
        pending->ready = !answer;
        self->finishAnswer(pending);
        if (!answer)
            return;
        // Typeset off the main thread, so the answer's view draws from the
        // cache and input stays live meanwhile.
        self->m_preloader.preload(*answer, self.get(), [self, pending] {
            pending->ready = true;
            self->finishAnswer(pending);
        });
    });
    // However fast the reply, the loading row shows, and the answer only after
    // it has had its time. Till the reply comes, only the request holds the
    // session: an answer dropped unanswered lets it go at once.
    const std::weak_ptr<ConversationSession> weak = self;
    QTimer::singleShot(m_timings.loading, Qt::PreciseTimer, this, [weak, pending] {
        const auto self = weak.lock();
        if (!self)
            return;
        self->m_messages.append(Message::loading(randomLoadingText()));
        QTimer::singleShot(self->m_timings.answer, Qt::PreciseTimer, self.get(), [weak, pending] {
            if (const auto self = weak.lock()) {
                pending->due = true;
                self->finishAnswer(pending);
            }
        });
    });
}

void ConversationSession::finishAnswer(const std::shared_ptr<PendingAnswer> &pending)
{
    if (!pending->due || !pending->reply)
        return;
    if (!pending->outcome) {
        // Handled and saved, and its title asked for, on time whatever the typesetting.
        pending->outcome = pending->reply->hasValue()
                               ? handleAnswer(pending->reply->value())
                               : handleError(pending->reply->error(), pending->keepHistoryOnFailure);
        m_unshownOutcome = pending->outcome;
        persist();
    }
    // Only the row waits until it is ready to draw; so does the next send.
    if (!pending->ready || pending->shown)
        return;
    pending->shown = true;
    m_unshownOutcome.reset();
    m_messages.removeTrailingLoading();
    m_messages.append(*pending->outcome);
    setIsWaitingAnswer(false);
}

Message ConversationSession::handleAnswer(const QString &answer)
{
    m_history.append(textMessage(answer, GptRequest::Role::assistant));
    ++m_answers;
    setNeedUpdateTitle(true);
    return Message::assistant(answer);
}

Message ConversationSession::handleError(const AppError &error, bool keepHistory)
{
    // A failed text must not go with the next request; a photo stays in the history.
    if (!keepHistory && !m_history.isEmpty())
        m_history.removeLast();
    // Offline is told by the code alone, whatever the error's domain.
    return Message::error(error.code == UrlError::notConnectedToInternet ? ErrorNotification::offline
                                                                         : ErrorNotification::other);
}

QList<Message> ConversationSession::rowsToSave() const
{
    QList<Message> rows = m_messages.rows();
    if (!m_unshownOutcome)
        return rows;
    // The outcome takes the place of the loading row it will replace.
    if (!rows.isEmpty() && rows.last().kind() == Message::Kind::loading)
        rows.removeLast();
    rows.append(*m_unshownOutcome);
    return rows;
}

void ConversationSession::persist()
{
    m_saveRequested = true;
    if (!m_saveRunning)
        runSave();
}

void ConversationSession::runSave()
{
    m_saveRequested = false;
    if (!m_dataStore)
        return;
    m_saveRunning = true;
    // The store writes in order, so the rows may follow the insert at once.
    auto insertFailed = std::make_shared<bool>(false);
    if (m_insert == Insert::notDone || m_insert == Insert::failed)
        insertConversation(insertFailed);
    saveUnsavedRows(rowsToSave(), insertFailed);
}

void ConversationSession::insertConversation(const std::shared_ptr<bool> &insertFailed)
{
    m_insert = Insert::pending;
    auto self = shared_from_this();
    m_dataStore->saveConversation(conversationStorageModel(), this,
                                  [self, insertFailed](std::optional<AppError> failure) {
                                      if (failure) {
                                          Logger::record(*failure);
                                          *insertFailed = true;
                                          self->m_lastSaveFailed = true;
                                      }
                                      self->m_insert = failure ? Insert::failed : Insert::done;
                                  });
    // Its result is kept only if the insert works.
    if (m_needUpdateTitle)
        updateTitle();
}

void ConversationSession::saveUnsavedRows(const QList<Message> &rows, const std::shared_ptr<bool> &insertFailed)
{
    // A loading row is always last, so the rows from k on are exactly the unsaved ones.
    const qsizetype saved = m_messageStorageModels.size();
    QList<MessageStorageModel> models;
    for (qsizetype position = m_rowsOfDeletedConversation + saved; position < rows.size(); ++position) {
        if (const auto content = storedContent(rows.at(position)))
            models.append(MessageStorageModel{newIdentifier(), saved + models.size(), *content});
    }
    const QList<MessageStorageModel> lost = m_lostModels;
    auto self = shared_from_this();
    m_dataStore->saveMessages(lost + models, conversationStorageModel().id, this,
                              [self, models, lost, insertFailed](std::optional<AppError> failure) {
                                  if (failure && !*insertFailed
                                      && CoreDataError::is(*failure, CoreDataError::notFound)) {
                                      self->startNewConversation();
                                      return;
                                  }
                                  // A failed save leaves its rows unsaved, for the next save to write.
                                  // Rows that found no conversation because its insert failed were
                                  // recorded with the insert.
                                  if (failure && !*insertFailed)
                                      Logger::record(*failure);
                                  self->m_lastSaveFailed = failure || *insertFailed;
                                  if (!failure) {
                                      self->m_messageStorageModels.append(models);
                                      self->m_lostModels.removeIf([&lost](const MessageStorageModel &model) {
                                          return lost.contains(model);
                                      });
                                  }
                                  self->finishSave();
                              });
}

void ConversationSession::startNewConversation()
{
    // The rows it held are no longer stored anywhere; the unsaved ones go into the new one at once.
    m_rowsOfDeletedConversation += m_messageStorageModels.size();
    m_messageStorageModels.clear();
    m_lostModels.clear();
    m_conversationStorageModel.reset();
    m_insert = Insert::notDone;
    m_lastSaveFailed = false;
    m_saveRunning = false;
    runSave();
}

void ConversationSession::close()
{
    if (m_lastSaveFailed)
        persist();
}

void ConversationSession::finishSave()
{
    m_saveRunning = false;
    if (m_saveRequested)
        runSave();
}

void ConversationSession::reconcileAfterDamage()
{
    if (m_insert != Insert::done || !m_dataStore)
        return;
    const QString id = conversationStorageModel().id;
    const auto conversations = m_dataStore->fetchConversations();
    const auto stored = m_dataStore->fetchMessages(id);
    if (!conversations || !stored)
        return;
    const bool survived = std::any_of(conversations.value().cbegin(), conversations.value().cend(),
                                      [&id](const ConversationStorageModel &conversation) {
                                          return conversation.id == id;
                                      });
    if (!survived) {
        // Inserted again, with every row.
        m_insert = Insert::notDone;
        m_messageStorageModels.clear();
        m_lostModels.clear();
    } else {
        QSet<QString> storedIds;
        for (const MessageStorageModel &message : stored.value())
            storedIds.insert(message.id);
        for (const MessageStorageModel &model : std::as_const(m_messageStorageModels)) {
            if (!storedIds.contains(model.id) && !m_lostModels.contains(model))
                m_lostModels.append(model);
        }
        if (m_lostModels.isEmpty())
            return;
    }
    persist();
}

void ConversationSession::updateTitle()
{
    // A request under way already covers every answer: asking again would send the whole chat, photos too, twice.
    if (m_titleRequests > 0 && m_titledAnswers == m_answers)
        return;
    ++m_titleRequests;
    m_titledAnswers = m_answers;
    auto self = shared_from_this();
    m_titleService.generateTitle(m_history, this, [self](Result<GeneratedTitle> generated) {
        --self->m_titleRequests;
        if (generated)
            self->applyTitle(generated.value());
    });
}

void ConversationSession::applyTitle(const GeneratedTitle &generated)
{
    // Only a scan chat is reclassified, and only into a kind the category names.
    PromptType newKind = kind();
    if (kind() == PromptType::scan) {
        if (const std::optional<PromptType> named = PromptType::fromRawValue(generated.category))
            newKind = *named;
    }
    // A conversation that could not be inserted keeps asking for its title.
    if (!m_dataStore || m_insert == Insert::failed)
        return;
    auto self = shared_from_this();
    m_dataStore->updateConversation(conversationStorageModel().id, generated.title, newKind, this,
                                    [self, newKind, title = generated.title](std::optional<AppError> failure) {
                                        if (failure) {
                                            Logger::record(*failure);
                                            return;
                                        }
                                        self->setTitle(title);
                                        if (newKind != PromptType::tutor)
                                            self->setNavigationTitle(newKind.title());
                                        self->setNeedUpdateTitle(false);
                                    });
}

void ConversationSession::loadMessages(const QString &conversationId)
{
    if (!m_dataStore) {
        setIsPreparingRows(false);
        return;
    }
    // Read and decoded off the main thread, so a long conversation does not
    // stall it. A session let go meanwhile shows nothing.
    m_dataStore->fetchMessagesInBackground(conversationId, this,
                                           [weak = weak_from_this()](Result<QList<MessageStorageModel>> stored) {
                                               if (const auto self = weak.lock())
                                                   self->showStoredRows(stored);
                                           });
}

void ConversationSession::showStoredRows(const Result<QList<MessageStorageModel>> &stored)
{
    if (!stored) {
        Logger::record(stored.error());
        setIsPreparingRows(false);
        return;
    }
    QList<Message> rows;
    for (const MessageStorageModel &message : stored.value())
        rows.append(visibleRow(message.contetn));
    // Every answer is made ready to draw off the main thread first; then the
    // rows come at once, each whole from its first frame.
    auto self = shared_from_this();
    auto unready = std::make_shared<int>(1);
    const auto showWhenReady = [self, unready, rows] {
        if (--*unready > 0)
            return;
        self->m_messages.append(rows);
        self->setIsPreparingRows(false);
    };
    for (const Message &row : std::as_const(rows)) {
        if (row.kind() == Message::Kind::assistant) {
            ++*unready;
            m_preloader.preload(row.text(), this, showWhenReady);
        }
    }
    showWhenReady();
}

void ConversationSession::setIsWaitingAnswer(bool isWaiting)
{
    if (m_isWaitingAnswer == isWaiting)
        return;
    m_isWaitingAnswer = isWaiting;
    emit isWaitingAnswerChanged();
}

void ConversationSession::setIsPreparingRows(bool isPreparing)
{
    if (m_isPreparingRows == isPreparing)
        return;
    m_isPreparingRows = isPreparing;
    emit isPreparingRowsChanged();
}

void ConversationSession::setNeedUpdateTitle(bool needUpdate)
{
    if (m_needUpdateTitle == needUpdate)
        return;
    m_needUpdateTitle = needUpdate;
    emit needUpdateTitleChanged();
}

void ConversationSession::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

void ConversationSession::setNavigationTitle(const QString &title)
{
    if (m_navigationTitle == title)
        return;
    m_navigationTitle = title;
    emit navigationTitleChanged();
}
