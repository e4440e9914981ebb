#pragma once

#include "platform/JsonLinesFile.h"
#include "platform/MailComposer.h"

#include <QUrl>

#include <functional>

// Hands a mail to the desktop's mail client through a mailto: link; a client
// is there when one is registered for mailto: in the XDG MIME associations.
// Every mail handed over is also appended to a JSON-lines file as
// {"recipients", "subject", "body", "url"}.
class DesktopMailComposer : public MailComposer
{
public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    explicit DesktopMailComposer(UrlOpener openUrl = {},
                                 QString fileName = QStringLiteral("mail.jsonl"));

    // recipients joined by commas, then the subject and the body, each percent-encoded.
    static QUrl mailtoUrl(const MailDraft &draft);

    bool canSendMail() const override;
    bool send(const MailDraft &draft) override;

private:
    const UrlOpener m_openUrl;
    const JsonLinesFile m_file;
};
