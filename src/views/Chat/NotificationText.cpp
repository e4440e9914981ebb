#include "views/Chat/NotificationText.h"

#include "common/ColorResource.h"

#include <limits>

namespace {

QColor secondaryLabel(bool dark)
{
    return ColorResource::Label::secondary().color(dark ? ColorScheme::dark : ColorScheme::light);
}

} // namespace

NotificationText::NotificationText(QObject *parent)
    : QObject(parent)
{
}

QString NotificationText::attributedMessage(const QString &prefix, const QString &suffix, const QColor &color,
                                            const QColor &secondaryColor)
{
    const QString span = QStringLiteral("<span style=\"font-weight:%1; color:%2;\">%3</span>");
    return span.arg(QString::number(500), color.name(QColor::HexArgb), prefix.toHtmlEscaped())
           + QLatin1Char(' ')
           + span.arg(QString::number(400), secondaryColor.name(QColor::HexArgb), suffix.toHtmlEscaped());
}

QString NotificationText::attributedMessage(ErrorNotification notification, const QColor &color, bool dark)
{
    return attributedMessage(notification.prefix(), notification.suffix(), color, secondaryLabel(dark));
}

QString NotificationText::attributedNotice(int rawValue, const QColor &color, bool dark) const
{
    if (rawValue < std::numeric_limits<qint16>::min() || rawValue > std::numeric_limits<qint16>::max())
        return QString();
    const std::optional<ErrorNotification> notification = ErrorNotification::fromRawValue(qint16(rawValue));
    return notification ? attributedMessage(*notification, color, dark) : QString();
}
