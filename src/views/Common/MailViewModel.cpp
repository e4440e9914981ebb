/*
 * Holds the mail draft and the sheet's outcome. Send and cancel pass a result to finish, which
 * stores it, plays the sent sound after a successful send and asks for the sheet to close.
 */
#include "views/Common/MailViewModel.h"

#include "common/LocalizedText.h"
#include "platform/DesktopMailComposer.h"
#include "platform/RecordingAlertSound.h"

MailViewModel::MailViewModel(QObject *parent)
    : MailViewModel(sharedComposer(), sharedAlertSound(), parent)
{
}

MailViewModel::MailViewModel(MailComposer &composer, AlertSound &alertSound, QObject *parent)
    : QObject(parent)
    , m_composer(composer)
    , m_alertSound(alertSound)
{
}

MailComposer &MailViewModel::sharedComposer()
{
    // Function-local statics are built on first use and shared by every model made with the
    // default constructor.
    static DesktopMailComposer composer;
    return composer;
}

AlertSound &MailViewModel::sharedAlertSound()
{
    static RecordingAlertSound sound;
    return sound;
}

void MailViewModel::setRecipients(const QStringList &recipients)
{
    if (m_recipients == recipients)
        return;
    m_recipients = recipients;
    emit draftChanged();
}

void MailViewModel::setMessageBody(const QString &body)
{
    if (m_messageBody == body)
        return;
    m_messageBody = body;
    emit draftChanged();
}

QString MailViewModel::subject() const
{
    return LocalizedText::Settings::supportRequest();
}

MailViewModel::ComposeResult MailViewModel::composeResult() const
{
    // Reads Failed both before any outcome exists and when the outcome is an error.
    return m_result && m_result->hasValue() ? m_result->value() : Failed;
}

void MailViewModel::send()
{
    // A false answer from the composer becomes an error with domain "Mail" and code 1.
    if (m_composer.send({m_recipients, subject(), m_messageBody}))
        finish(Sent);
    else
        finish(Failed, AppError{QStringLiteral("Mail"), 1,
                                {{QStringLiteral("Message"), QStringLiteral("No mail client took the mail")}}});
}

void MailViewModel::cancel()
{
    finish(Cancelled);
}

void MailViewModel::finish(ComposeResult result, const std::optional<AppError> &error)
{
    if (error) {
        m_result = Result<ComposeResult>(*error);
    } else {
        m_result = Result<ComposeResult>(result);
        if (result == Sent)
            m_alertSound.playAlertSound(mailSentSoundId);
    }
    // The outcome is signalled before the dismissal, so a listener that closes the sheet can
    // already read it.
    emit resultChanged();
    emit dismissRequested();
}
