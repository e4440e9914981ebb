#pragma once

#include "common/chat/ConversationModel.h"
#include "common/chat/PromptType.h"
#include "services/DataStore/ConversationStorageModel.h"
#include "views/History/HistoryGroup.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class DataStore;

// The history tab's state: every stored conversation grouped into dated
// sections, newest first, optionally filtered to one kind; kept current by
// the store's change events. As a list model it holds the shown rows in
// order, each with its section's title. Kinds cross to QML as raw values.
class HistoryViewModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ViewsBuilder with the conversation store")
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY historyChanged)
    // The kinds in the store, in kind order: {type, title, icon} with the
    // filter menu's icon path.
    Q_PROPERTY(QVariantList prompts READ promptChoices NOTIFY promptsChanged)
    // A kind's raw value, or "" for every conversation.
    Q_PROPERTY(QString filterPrompt READ filterPromptName WRITE setFilterPromptName NOTIFY
                       filterPromptChanged)
    Q_PROPERTY(QString filterPromptTitle READ filterPromptTitle NOTIFY filterPromptChanged)
    // Whether the history tab is on screen; set by the view.
    Q_PROPERTY(bool onScreen READ isOnScreen WRITE setOnScreen NOTIFY onScreenChanged)

public:
    using Clock = std::function<QDateTime()>;

    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        TypeRole,
        IconRole, // image path of the kind's icon
        TintRole, // colour path of the kind's tint
        SectionRole,
    };

    // Reads the store at once, then after each of its change events. `now`
    // gives the present moment the sections are dated against.
    explicit HistoryViewModel(DataStore &dataStore, Clock now = &QDateTime::currentDateTime,
                              QObject *parent = nullptr);

    const QList<HistoryGroup> &history() const { return m_history; }
    const QList<PromptType> &prompts() const { return m_prompts; }
    std::optional<PromptType> filterPrompt() const { return m_filterPrompt; }
    // Every assignment, an equal one included, reads the store again.
    void setFilterPrompt(std::optional<PromptType> prompt);

    bool isEmpty() const { return m_history.isEmpty(); }
    QVariantList promptChoices() const;
    QString filterPromptName() const;
    void setFilterPromptName(const QString &prompt);
    QString filterPromptTitle() const;

    // Reads, reports the count and groups; a failed read is recorded and
    // changes nothing.
    void fetch();
    void makeGroups(const QList<ConversationStorageModel> &conversations);
    // Deletes from the store, then reads again; a failure is recorded.
    void deleteConversation(const ConversationModel &conversation);
    Q_INVOKABLE void deleteConversation(const QString &id);

    bool isOnScreen() const { return m_onScreen; }
    // Each time the list comes on screen (the tab shown with conversations
    // stored, or the first one stored while the tab shows) it is logged.
    void setOnScreen(bool onScreen);

    // Usage event of a row's tap.
    Q_INVOKABLE void conversationChosen() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void historyChanged();
    void promptsChanged();
    void filterPromptChanged();
    void onScreenChanged();

private:
    struct Row
    {
        ConversationModel conversation;
        QString section;
        friend bool operator==(const Row &, const Row &) = default;
    };

    void setHistory(const QList<HistoryGroup> &history);
    void changeRowsTo(const QList<Row> &rows);
    void logListShown();

    DataStore &m_dataStore;
    const Clock m_now;
    QList<PromptType> m_prompts;
    QList<HistoryGroup> m_history;
    std::optional<PromptType> m_filterPrompt;
    QList<Row> m_rows;
    bool m_onScreen = false;
    bool m_listShown = false;
};
