#pragma once

#include "common/chat/PromptType.h"

#include <QString>

// A stored conversation as the history lists it and a read-only chat opens it.
struct ConversationModel
{
    QString id;
    PromptType type;
    QString title;

    friend bool operator==(const ConversationModel &, const ConversationModel &) = default;
};
