#pragma once

#include "common/ColorScheme.h"

#include <QColor>
#include <QHashFunctions>
#include <QString>

#include <optional>

// Why a request to the tutor failed, as the chat shows it and the store keeps it
// (by raw value; 1 is unassigned).
class ErrorNotification
{
public:
    enum Value : qint16 {
        offline = 0, // the device is not connected to the internet
        other = 2,   // any other failure
    };

    constexpr ErrorNotification(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // The notice with this raw value; none for any other value, negatives included.
    static std::optional<ErrorNotification> fromRawValue(qint16 rawValue);
    constexpr qint16 rawValue() const { return m_value; }

    // The short statement, then the quieter hint; shown joined by one blank.
    QString prefix() const;
    QString suffix() const;

    // The notice as one rich text: the prefix at medium weight in `color`, one
    // blank, then the suffix at regular weight in the secondary label colour
    // of `scheme`.
    QString attributedMessage(const QColor &color, ColorScheme scheme = ColorScheme::light) const;
    // The same layout for any two texts, which are escaped, never markup.
    static QString attributedMessage(const QString &prefix, const QString &suffix, const QColor &color,
                                     const QColor &secondaryColor);

private:
    Value m_value;
};

inline size_t qHash(ErrorNotification notification, size_t seed = 0)
{
    return qHash(notification.rawValue(), seed);
}
