#pragma once

#include "views/Chat/MessageListModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Facts about a conversation's rows that the list needs from the whole list.
class ConversationRows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ConversationRows(QObject *parent = nullptr);

    // Whether the answer at row is shown as the conversation's first answer:
    // its text equals the first answer's, so an equal later answer is one too.
    Q_INVOKABLE bool isFirstAnswer(MessageListModel *rows, int row) const;
};
