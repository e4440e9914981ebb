/*
 * Puts text on the system clipboard, then gives a light haptic impact and logs the copy.
 */
#include "views/Chat/CopyResponse.h"

#include "common/Logger.h"
#include "views/Common/HapticFeedback.h"

#include <QClipboard>
#include <QGuiApplication>

void copyResponse(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    HapticFeedback::impact().impactOccurred();
    Logger::logEvent(QStringLiteral("response_copied"));
}
