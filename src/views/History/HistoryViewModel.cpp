/*
 * Keeps the history list model in step with the conversation store. Each read, at construction and
 * after every store change event, runs fetch, then makeGroups, then setHistory, then changeRowsTo.
 * makeGroups sorts conversations into titled sections under the kind filter. setHistory flattens
 * the sections into rows. changeRowsTo moves m_rows to the new rows through row-level model
 * signals. m_history, m_prompts and m_rows all change only through this path, and logListShown
 * fires a usage event whenever the list comes on screen.
 */
#include "views/History/HistoryViewModel.h"

#include "common/Logger.h"
#include "services/DataStore/DataStore.h"
#include "views/History/HistorySectionTitle.h"
#include "views/History/LocalDays.h"

#include <QSet>
#include <QTimer>
#include <QVariantMap>

HistoryViewModel::HistoryViewModel(DataStore &dataStore, Clock now, QObject *parent)
    : QAbstractListModel(parent)
    , m_dataStore(dataStore)
    , m_now(std::move(now))
{
    // The first read runs before the model has any observer, so no row signals are needed yet.
    fetch();
    // Once the screen is made, not while the first saved chat's reply shows.
    QTimer::singleShot(0, this, &prepareHistorySectionTitles);
    // Ends with this model.
    connect(&m_dataStore, &DataStore::dataChanged, this, &HistoryViewModel::fetch);
}

void HistoryViewModel::fetch()
{
    // A failed read returns at once, so groups, rows and kinds keep what the last good read gave.
    const auto conversations = m_dataStore.fetchConversations();
    if (!conversations) {
        Logger::record(conversations.error());
        return;
    }
    // The count covers every stored conversation, whatever the filter.
    Logger::setUserProperty(QStringLiteral("conversations_count"),
                            QString::number(conversations.value().size()));
    makeGroups(conversations.value());
}

void HistoryViewModel::makeGroups(const QList<ConversationStorageModel> &conversations)
{
    // Kinds are gathered before filtering, so the filter menu keeps listing every stored kind
    // while one is chosen.
    QSet<PromptType> present;
    for (const ConversationStorageModel &conversation : conversations)
        present.insert(conversation.type.promptType());

    const QDate today = m_now().date();
    QList<HistoryGroup> groups;
    HistoryGroup current;
    bool kept = false;
    // The list comes sorted by date, many conversations to a day: a day's
    // title is worked out once.
    LocalDays localDays;
    QDate titledDate;
    QString title;
    for (const ConversationStorageModel &conversation : conversations) {
        const PromptType type = conversation.type.promptType();
        if (m_filterPrompt && type != *m_filterPrompt)
            continue;
        kept = true;
        const QDate date = localDays.dateOf(conversation.date);
        // The title is worked out again only when the day changes. An invalid date matches the
        // invalid start value of titledDate, so the null title also forces the first one.
        if (date != titledDate || title.isNull()) {
            title = historySectionTitle(date, today);
            titledDate = date;
        }
        // Sections split on title, not on day, so days sharing a title join one section. With
        // today March 20, conversations of March 10 and March 3 both fall under "This month". This
        // relies on the sorted order: equal titles that are not adjacent would make two sections.
        if (title != current.title) {
            if (!current.conversations.isEmpty())
                groups.append(current);
            current = HistoryGroup{title, {}};
        }
        current.conversations.append(ConversationModel{conversation.id, type, conversation.title});
    }
    if (!current.conversations.isEmpty())
        groups.append(current);

    // The filtered kind is gone from the store: show everything again.
    if (!kept && m_filterPrompt) {
        // Clearing the filter emits filterPromptChanged and reads the store again. The regrouping
        // below then runs with no filter, so this branch can't be taken twice.
        setFilterPrompt(std::nullopt);
        makeGroups(conversations);
        return;
    }

    QList<PromptType> prompts;
    // Kinds follow the order of allCases, not the order of the store, so the menu order stays
    // fixed.
    for (const PromptType type : PromptType::allCases()) {
        if (present.contains(type))
            prompts.append(type);
    }
    if (prompts != m_prompts) {
        m_prompts = prompts;
        emit promptsChanged();
    }
    setHistory(groups);
}

void HistoryViewModel::setHistory(const QList<HistoryGroup> &history)
{
    // An equal history returns here without historyChanged or a log check.
    if (history == m_history)
        return;
    m_history = history;
    QList<Row> rows;
    for (const HistoryGroup &group : history) {
        for (const ConversationModel &conversation : group.conversations)
            rows.append(Row{conversation, group.title});
    }
    // Each row carries its section's title, so the view can draw section headers from the flat
    // list.
    if (rows != m_rows)
        changeRowsTo(rows);
    emit historyChanged();
    logListShown();
}

// Rows come and go one by one, so the list can animate each: conversations
// gone are removed, new ones inserted, a changed title or section updated in
// place. Both lists are newest first, so the rows kept keep their order.
void HistoryViewModel::changeRowsTo(const QList<Row> &rows)
{
    QSet<QString> newIds;
    for (const Row &row : rows)
        newIds.insert(row.conversation.id);
    QSet<QString> oldIds;
    // Removal goes from the end, so rows not yet visited keep their indexes. oldIds ends up
    // holding the ids that both lists share.
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        if (newIds.contains(m_rows.at(i).conversation.id)) {
            oldIds.insert(m_rows.at(i).conversation.id);
            continue;
        }
        beginRemoveRows({}, int(i), int(i));
        m_rows.removeAt(i);
        endRemoveRows();
    }
    // Walks the new rows against the survivors. For old [a,b,c] and new [d,a,c], b is removed, d
    // is inserted at 0, and a and c match in place. For old [a,b] and new [b,a], b is found out of
    // place at 0, so the model resets.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        if (i < m_rows.size() && m_rows.at(i).conversation.id == row.conversation.id) {
            if (m_rows.at(i) != row) {
                m_rows[i] = row;
                emit dataChanged(index(int(i)), index(int(i)));
            }
        } else if (!oldIds.contains(row.conversation.id)) {
            beginInsertRows({}, int(i), int(i));
            m_rows.insert(i, row);
            endInsertRows();
        } else {
            // A kept row moved: not a change the store makes; start afresh.
            beginResetModel();
            m_rows = rows;
            endResetModel();
            return;
        }
    }
}

// changed is taken before the assignment. The read happens even when the kind is the same.
void HistoryViewModel::setFilterPrompt(std::optional<PromptType> prompt)
{
    const bool changed = m_filterPrompt != prompt;
    m_filterPrompt = prompt;
    if (changed)
        emit filterPromptChanged();
    fetch();
}

QVariantList HistoryViewModel::promptChoices() const
{
    QVariantList choices;
    for (const PromptType type : m_prompts) {
        choices.append(QVariantMap{{QStringLiteral("type"), type.rawValue()},
                                   {QStringLiteral("title"), type.title()},
                                   {QStringLiteral("icon"), type.typeScreenIcon().name}});
    }
    return choices;
}

QString HistoryViewModel::filterPromptName() const
{
    return m_filterPrompt ? m_filterPrompt->rawValue() : QString();
}

void HistoryViewModel::setFilterPromptName(const QString &prompt)
{
    // Whatever fromRawValue gives, a kind or none, becomes the filter.
    setFilterPrompt(PromptType::fromRawValue(prompt));
}

QString HistoryViewModel::filterPromptTitle() const
{
    return m_filterPrompt ? m_filterPrompt->title() : QString();
}

void HistoryViewModel::deleteConversation(const ConversationModel &conversation)
{
    // The reply runs with this model as context. Only a successful delete reads the store again.
    m_dataStore.deleteConversation(conversation.id, this,
                                   [this](std::optional<AppError> error) {
                                       if (error) {
                                           Logger::record(*error);
                                           return;
                                       }
                                       fetch();
                                   });
}

void HistoryViewModel::deleteConversation(const QString &id)
{
    // Only shown rows are searched, so an id filtered out or unknown deletes nothing.
    for (const Row &row : std::as_const(m_rows)) {
        if (row.conversation.id == id) {
            deleteConversation(row.conversation);
            return;
        }
    }
}

void HistoryViewModel::setOnScreen(bool onScreen)
{
    if (m_onScreen == onScreen)
        return;
    m_onScreen = onScreen;
    emit onScreenChanged();
    logListShown();
}

void HistoryViewModel::logListShown()
{
    // Logged only on the rise from not shown to shown. Take an empty list while the tab is up: the
    // first stored conversation logs once. Leaving the tab resets m_listShown, so coming back logs
    // again.
    const bool shown = m_onScreen && !isEmpty();
    if (shown && !m_listShown)
        Logger::logEvent(QStringLiteral("history_screen_shown"));
    m_listShown = shown;
}

void HistoryViewModel::conversationChosen() const
{
    Logger::logEvent(QStringLiteral("history_message_chosen"));
}

int HistoryViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant HistoryViewModel::data(const QModelIndex &index, int role) const
{
    // Invalid indexes and child indexes get no data; the list is flat.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case IdRole:
        return row.conversation.id;
    case TitleRole:
    // The display role gives the same title as TitleRole.
    case Qt::DisplayRole:
        return row.conversation.title;
    case TypeRole:
        return row.conversation.type.rawValue();
    case IconRole:
        return row.conversation.type.icon().name;
    case TintRole:
        return row.conversation.type.tint().name;
    case SectionRole:
        return row.section;
    default:
        return {};
    }
}

QHash<int, QByteArray> HistoryViewModel::roleNames() const
{
    // These are the names QML delegates use for the roles.
    return {{IdRole, "conversationId"}, {TitleRole, "title"}, {TypeRole, "type"},
            {IconRole, "iconName"},     {TintRole, "tintName"},   {SectionRole, "section"}};
}
