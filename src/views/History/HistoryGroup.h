#pragma once

#include "common/chat/ConversationModel.h"

#include <QList>
#include <QString>

// One dated section of the history, its rows newest first. Identified by its title.
struct HistoryGroup
{
    QString title;
    QList<ConversationModel> conversations;

    friend bool operator==(const HistoryGroup &, const HistoryGroup &) = default;
};
