#pragma once

#include <QString>
#include <QStringList>

// A plain-text mail ready to send.
struct MailDraft
{
    QStringList recipients;
    QString subject;
    QString body;
};

// Hands mails to the device's mail client.
class MailComposer
{
public:
    virtual ~MailComposer() = default;

    // Whether a mail client is there to take a mail.
    virtual bool canSendMail() const = 0;
    // False when the client could not be reached.
    virtual bool send(const MailDraft &draft) = 0;
};
