#include "common/chat/ErrorNotification.h"

#include "common/LocalizedText.h"

std::optional<ErrorNotification> ErrorNotification::fromRawValue(qint16 rawValue)
{
    switch (rawValue) {
    case offline:
        return ErrorNotification(offline);
    case other:
        return ErrorNotification(other);
    default:
        return std::nullopt;
    }
}

QString ErrorNotification::prefix() const
{
    return m_value == offline ? LocalizedText::Error::Internet::prefix()
                              : LocalizedText::Error::Other::prefix();
}

QString ErrorNotification::suffix() const
{
    return m_value == offline ? LocalizedText::Error::Internet::suffix()
                              : LocalizedText::Error::Other::suffix();
}
