#pragma once

#include "platform/AppError.h"

#include <QString>

// Failures of a URL request, with the codes the rest of the app checks
// (notably notConnectedToInternet, which the chat shows as the offline notice).
namespace UrlError {

inline const QString domain = QStringLiteral("URLError");

enum Code : int {
    unknown = -1,
    badURL = -1000,
    timedOut = -1001,
    cannotConnectToHost = -1004,
    networkConnectionLost = -1005,
    notConnectedToInternet = -1009,
    badServerResponse = -1011,
    secureConnectionFailed = -1200,
};

inline AppError make(Code code, const QString &message = {})
{
    QVariantMap userInfo;
    if (!message.isEmpty())
        userInfo.insert(QStringLiteral("Message"), message);
    return AppError{domain, code, userInfo};
}

inline bool isNotConnectedToInternet(const AppError &error)
{
    return error.domain == domain && error.code == notConnectedToInternet;
}

} // namespace UrlError
