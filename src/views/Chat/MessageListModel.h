#pragma once

#include "common/chat/Message.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The rows of one conversation as the chat screen lists them, oldest first.
// Rows are told apart by position.
class MessageListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the conversation's view model.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        KindRole = Qt::UserRole + 1, // "user", "image", "assistant", "loading" or "error"
        TextRole,                    // the text of a user, assistant or loading row
        ImageRole,                   // the photo of an image row (QImage)
        NotificationRole,            // an error row's notice by raw value; -1 on other rows
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const QList<Message> &rows() const { return m_rows; }

    void append(const Message &row);
    void append(const QList<Message> &rows);
    // Removes the last row when it is a loading row.
    void removeTrailingLoading();

    static QString kindName(Message::Kind kind);

signals:
    void countChanged();

private:
    QList<Message> m_rows;
};
