/*
 * Gives every request the fixed title and category from generatedTitle, posted to context's event
 * loop so the handler never runs inside generateTitle; it needs both a context and a handler.
 */
#include "services/TitleServiceMock.h"

#include <QObject>

GeneratedTitle TitleServiceMock::generatedTitle()
{
    return {QStringLiteral("Title Mock"), QStringLiteral("Category Mock")};
}

void TitleServiceMock::generateTitle(const QList<GptRequest::Message> &, QObject *context, TitleHandler handler)
{
    if (context && handler)
        QMetaObject::invokeMethod(context, [handler] { handler(generatedTitle()); }, Qt::QueuedConnection);
}
