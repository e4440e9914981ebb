#pragma once

#include "platform/MailComposer.h"

#include <QList>

// A mail composer whose availability and delivery a test decides; it keeps
// every draft it was given.
class ScriptedMailComposer : public MailComposer
{
public:
    bool canSend = true;
    bool reachable = true;
    QList<MailDraft> sent;

    bool canSendMail() const override { return canSend; }
    bool send(const MailDraft &draft) override
    {
        sent << draft;
        return reachable;
    }
};
