#pragma once

#include "common/chat/ErrorNotification.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// An in-chat notice as one rich text: the prefix at medium weight in the
// caller's colour, one blank, then the suffix at regular weight in the
// secondary label colour.
class NotificationText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit NotificationText(QObject *parent = nullptr);

    static QString attributedMessage(const QString &prefix, const QString &suffix, const QColor &color,
                                     const QColor &secondaryColor);
    static QString attributedMessage(ErrorNotification notification, const QColor &color, bool dark);

    // For a row's notice by raw value, in the scheme of its place; empty for
    // an unknown value. Views get no road to pass text of their own.
    Q_INVOKABLE QString attributedNotice(int rawValue, const QColor &color, bool dark) const;
};
