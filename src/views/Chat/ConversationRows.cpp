/*
 * Answers a question about one row that needs the whole row list, for a list view that sees only
 * one row at a time.
 */
#include "views/Chat/ConversationRows.h"

#include <algorithm>

ConversationRows::ConversationRows(QObject *parent)
    : QObject(parent)
{
}

bool ConversationRows::isFirstAnswer(MessageListModel *rows, int row) const
{
    if (!rows || row < 0 || row >= rows->count())
        return false;
    const QList<Message> &messages = rows->rows();
    const auto first = std::find_if(messages.cbegin(), messages.cend(),
                                    [](const Message &message) { return message.kind() == Message::Kind::assistant; });
    // The row is compared with the first assistant row by Message equality, so a later row equal
    // to it also counts.
    return first != messages.cend() && *first == messages.at(row);
}
