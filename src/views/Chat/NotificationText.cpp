#include "views/Chat/NotificationText.h"

#include "common/ColorResource.h"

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

QString NotificationText::attributedMessage(const QString &prefix, const QString &suffix, const QColor &color,
                                            bool dark) const
{
    return attributedMessage(prefix, suffix, color, secondaryLabel(dark));
}
