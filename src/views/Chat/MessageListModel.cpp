/*
 * Exposes a conversation's rows to QML as a flat list model, where each role maps to one field of
 * a row. Rows change in only two ways: they are added at the end, or a trailing loading row is
 * removed. Each change is wrapped in the matching begin and end insert or remove calls, so views
 * update in place. countChanged then lets the count property follow.
 */
#include "views/Chat/MessageListModel.h"

int MessageListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant MessageListModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes and indexes with a parent, so a bad row gives an empty value instead
    // of reading past the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Message &row = m_rows.at(index.row());
    switch (role) {
    case KindRole: return kindName(row.kind());
    case Qt::DisplayRole:
    case TextRole: return row.text();
    case ImageRole: return row.kind() == Message::Kind::image ? QVariant(row.image()) : QVariant();
    case NotificationRole: return row.notification() ? int(row.notification()->rawValue()) : -1;
    default: return {};
    }
}

QHash<int, QByteArray> MessageListModel::roleNames() const
{
    return {{KindRole, "kind"},
            {TextRole, "text"},
            {ImageRole, "image"},
            {NotificationRole, "notification"}};
}

void MessageListModel::append(const Message &row)
{
    append(QList<Message>{row});
}

void MessageListModel::append(const QList<Message> &rows)
{
    if (rows.isEmpty())
        return;
    // For example, appending three rows to a list of five inserts rows five to seven.
    beginInsertRows(QModelIndex(), count(), count() + int(rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
    emit countChanged();
}

void MessageListModel::removeTrailingLoading()
{
    if (m_rows.isEmpty() || m_rows.constLast().kind() != Message::Kind::loading)
        return;
    beginRemoveRows(QModelIndex(), count() - 1, count() - 1);
    m_rows.removeLast();
    endRemoveRows();
    emit countChanged();
}

QString MessageListModel::kindName(Message::Kind kind)
{
    switch (kind) {
    case Message::Kind::user: return QStringLiteral("user");
    case Message::Kind::image: return QStringLiteral("image");
    case Message::Kind::assistant: return QStringLiteral("assistant");
    case Message::Kind::loading: return QStringLiteral("loading");
    case Message::Kind::error: return QStringLiteral("error");
    }
    Q_UNREACHABLE();
}
