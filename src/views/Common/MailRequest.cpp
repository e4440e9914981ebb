#include "views/Common/MailRequest.h"

#include "platform/MailComposer.h"

#include <QMetaObject>
#include <QObject>

void requestMailLater(QObject *owner, const MailComposer &composer, std::function<void()> toggleMailView,
                      std::function<void()> toggleNoMailAlert)
{
    // Queued on the owner, the check runs after the current event finishes; the composer is
    // captured by reference and has to outlive that call.
    QMetaObject::invokeMethod(
        owner,
        [&composer, toggleMailView = std::move(toggleMailView), toggleNoMailAlert = std::move(toggleNoMailAlert)] {
            if (composer.canSendMail())
                toggleMailView();
            else
                toggleNoMailAlert();
        },
        Qt::QueuedConnection);
}
