#pragma once

#include "common/chat/ConversationModel.h"
#include "common/chat/PromptType.h"

#include <QImage>

#include <variant>

// How a chat screen opens: a new typed chat, a chat that starts from a photo,
// or a stored conversation opened for reading.
struct ChatMode
{
    struct Text
    {
        PromptType prompt;
    };
    struct Scan
    {
        PromptType prompt;
        QImage image; // the cropped or picked photo
    };
    struct Read
    {
        ConversationModel conversation;
    };

    std::variant<Text, Scan, Read> value;

    static ChatMode text(PromptType prompt) { return {Text{prompt}}; }
    static ChatMode scan(PromptType prompt, const QImage &image) { return {Scan{prompt, image}}; }
    static ChatMode read(const ConversationModel &conversation) { return {Read{conversation}}; }

    // The chat's kind: the prompt of a new chat, the stored conversation's type when reading.
    PromptType promptType() const
    {
        if (const auto *read = std::get_if<Read>(&value))
            return read->conversation.type;
        if (const auto *scan = std::get_if<Scan>(&value))
            return scan->prompt;
        return std::get<Text>(value).prompt;
    }
};
