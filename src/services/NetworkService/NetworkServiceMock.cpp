/*
 * Answers every request with the fixed text from response, posted to context's event loop so the
 * handler runs later and never inside sendChatRequest; without a context or a handler nothing
 * runs.
 */
#include "services/NetworkService/NetworkServiceMock.h"

#include <QObject>

QString NetworkServiceMock::response()
{
    return QStringLiteral("Mock Responce");
}

void NetworkServiceMock::sendChatRequest(const GptRequest &, QObject *context, ReplyHandler handler)
{
    if (context && handler)
        QMetaObject::invokeMethod(context, [handler] { handler(response()); }, Qt::QueuedConnection);
}
