#pragma once

#include <functional>

class MailComposer;
class QObject;

// Asks the composer on a later turn, once the tap that asked has finished,
// then toggles the mail sheet when mail can be sent, else the no-mail alert.
void requestMailLater(QObject *owner, const MailComposer &composer, std::function<void()> toggleMailView,
                      std::function<void()> toggleNoMailAlert);
