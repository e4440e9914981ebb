#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>

#include <optional>

// The rating prompt's stored counter.
struct ChatPositiveUsage
{
    // Positive uses counted since the prompt was last shown.
    qint64 positiveUsageCount = 0;
    // When the prompt was last shown.
    QDateTime presentedLastAt;
    // The app version the prompt was last answered for.
    QString lastVersionRated;

    // Nothing counted, shown at the distant past, no version rated.
    static ChatPositiveUsage defaultValue();

    // One member per field under the field's name; none for an invalid date.
    std::optional<QJsonObject> toJson() const;
    // Every member is required and must have its type.
    static std::optional<ChatPositiveUsage> fromJson(const QJsonObject &json);

    // Dates compare as instants.
    friend bool operator==(const ChatPositiveUsage &, const ChatPositiveUsage &) = default;
};
