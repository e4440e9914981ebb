/*
 * Gives the two error notices their texts and renders a notice as two styled HTML spans.
 */
#include "common/chat/ErrorNotification.h"

#include "common/ColorResource.h"
#include "common/LocalizedText.h"

std::optional<ErrorNotification> ErrorNotification::fromRawValue(qint16 rawValue)
{
    // Only 0 and 2 name a case; 1, negatives and any other number give none, so a stored number
    // outside the enum is rejected rather than cast.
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
    // Every case other than offline gets the generic texts.
    return m_value == offline ? LocalizedText::Error::Internet::prefix()
                              : LocalizedText::Error::Other::prefix();
}

QString ErrorNotification::suffix() const
{
    return m_value == offline ? LocalizedText::Error::Internet::suffix()
                              : LocalizedText::Error::Other::suffix();
}

QString ErrorNotification::attributedMessage(const QColor &color, ColorScheme scheme) const
{
    return attributedMessage(prefix(), suffix(), color, ColorResource::Label::secondary().color(scheme));
}

QString ErrorNotification::attributedMessage(const QString &prefix, const QString &suffix, const QColor &color,
                                             const QColor &secondaryColor)
{
    // Example: the prefix "No connection" in red gives <span style="font-weight:500;
    // color:#ffff0000;">No connection</span>, one space, then the suffix span at weight 400;
    // characters such as < and & are escaped first.
    const QString span = QStringLiteral("<span style=\"font-weight:%1; color:%2;\">%3</span>");
    return span.arg(QString::number(500), color.name(QColor::HexArgb), prefix.toHtmlEscaped())
           + QLatin1Char(' ')
           + span.arg(QString::number(400), secondaryColor.name(QColor::HexArgb), suffix.toHtmlEscaped());
}
