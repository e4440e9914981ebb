#pragma once

#include <QString>
#include <QVariantMap>

// A thrown-and-caught failure as the app passes it around: the error's domain,
// its code and its user info, as the crash reporter records it.
struct AppError
{
    QString domain;
    int code = 0;
    QVariantMap userInfo;

    // The human-readable text: the "Message" entry when there is one,
    // otherwise the domain and code.
    QString description() const
    {
        const QString message = userInfo.value(QStringLiteral("Message")).toString();
        if (!message.isEmpty())
            return message;
        return QStringLiteral("%1 error %2").arg(domain).arg(code);
    }

    friend bool operator==(const AppError &, const AppError &) = default;
};
