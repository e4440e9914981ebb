/*
 * Turns a raw notice value from QML into the notice's attributed text, or an empty string when the
 * value cannot name a known notice.
 */
#include "views/Chat/NotificationText.h"

#include "common/chat/ErrorNotification.h"

#include <limits>

NotificationText::NotificationText(QObject *parent)
    : QObject(parent)
{
}

QString NotificationText::attributedNotice(int rawValue, const QColor &color, bool dark) const
{
    // Checked before narrowing so an out-of-range value cannot wrap into a valid one: without it,
    // 70000 would become 4464.
    if (rawValue < std::numeric_limits<qint16>::min() || rawValue > std::numeric_limits<qint16>::max())
        return QString();
    const std::optional<ErrorNotification> notification = ErrorNotification::fromRawValue(qint16(rawValue));
    return notification ? notification->attributedMessage(color, dark ? ColorScheme::dark : ColorScheme::light)
                        : QString();
}
