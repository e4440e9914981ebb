/*
 * Turns Qt transport failures into the app's URL error codes. Every way of reaching no network at
 * all gives one "offline" code, and timeouts, refused connections, dropped connections and TLS
 * failures each get their own. Anything else, such as content or protocol errors, maps to unknown.
 */
#include "platform/NetworkErrorMapping.h"

#include "platform/UrlError.h"

namespace NetworkErrorMapping {

int urlErrorCode(QNetworkReply::NetworkError error)
{
    switch (error) {
    // No network could be reached: no name service, no route, no session.
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError: // socket-level "network unreachable"
        return UrlError::notConnectedToInternet;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return UrlError::timedOut;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return UrlError::cannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
    // Closed before the reply, and not sent again.
    case QNetworkReply::ContentReSendError:
        return UrlError::networkConnectionLost;
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::InsecureRedirectError:
        return UrlError::secureConnectionFailed;
    default:
        return UrlError::unknown;
    }
}

// The int from urlErrorCode is cast back to UrlError::Code, so the two must stay in step.
AppError toAppError(QNetworkReply::NetworkError error, const QString &description)
{
    return UrlError::make(static_cast<UrlError::Code>(urlErrorCode(error)), description);
}

} // namespace NetworkErrorMapping
