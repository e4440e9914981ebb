#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One message as the store keeps it. Which attributes are set depends on the
// kind of message; `error` stays absent for every row that is not a notice.
struct MessageEntity
{
    std::optional<QString> id;
    qint32 order = 0;
    qint16 sender = 0; // 0 the user, 1 the assistant
    std::optional<QString> text;
    std::optional<QByteArray> image; // PNG
    std::optional<qint16> error;     // raw value of an ErrorNotification
};
