#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// In-chat notices for views, by raw value only (ErrorNotification::attributedMessage).
class NotificationText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit NotificationText(QObject *parent = nullptr);

    // For a row's notice by raw value, in the scheme of its place; empty for
    // an unknown value. Views get no road to pass text of their own.
    Q_INVOKABLE QString attributedNotice(int rawValue, const QColor &color, bool dark) const;
};
