#pragma once

#include "platform/AppError.h"

#include <QNetworkReply>

// The one place that decides what a transport failure means to the app:
// could the request reach any network at all (offline), or did it fail otherwise.
namespace NetworkErrorMapping {

// The URL error code for a reply that failed before any HTTP status arrived.
int urlErrorCode(QNetworkReply::NetworkError error);

AppError toAppError(QNetworkReply::NetworkError error, const QString &description);

} // namespace NetworkErrorMapping
