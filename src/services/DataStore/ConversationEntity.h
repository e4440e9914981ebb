#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// A conversation as the store keeps it; any attribute may be missing in a stored row.
struct ConversationEntity
{
    std::optional<QString> id;
    std::optional<QDateTime> date;
    std::optional<QString> title;
    // Raw value of ConversationStorageModel::PromptType.
    std::optional<qint16> type;
};
