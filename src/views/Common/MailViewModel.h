#pragma once

#include "platform/AlertSound.h"
#include "platform/AppError.h"
#include "platform/MailComposer.h"
#include "platform/Result.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The mail composer sheet: recipients, the support subject and a plain-text
// body. Its outcome is kept; a sent mail plays the mail-sent sound; every
// outcome asks the presenter to close the sheet.
class MailViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList recipients READ recipients WRITE setRecipients NOTIFY draftChanged)
    Q_PROPERTY(QString messageBody READ messageBody WRITE setMessageBody NOTIFY draftChanged)
    Q_PROPERTY(QString subject READ subject CONSTANT)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    // The outcome is an error rather than a result of the composer.
    Q_PROPERTY(bool isFailure READ isFailure NOTIFY resultChanged)
    Q_PROPERTY(ComposeResult composeResult READ composeResult NOTIFY resultChanged)

public:
    enum ComposeResult { Cancelled, Saved, Sent, Failed };
    Q_ENUM(ComposeResult)

    static constexpr int mailSentSoundId = 1001;

    explicit MailViewModel(QObject *parent = nullptr);
    MailViewModel(MailComposer &composer, AlertSound &alertSound, QObject *parent = nullptr);

    // The app's one mail client bridge and alert sound player.
    static MailComposer &sharedComposer();
    static AlertSound &sharedAlertSound();

    QStringList recipients() const { return m_recipients; }
    void setRecipients(const QStringList &recipients);
    QString messageBody() const { return m_messageBody; }
    void setMessageBody(const QString &body);
    QString subject() const;

    const std::optional<Result<ComposeResult>> &result() const { return m_result; }
    bool hasResult() const { return m_result.has_value(); }
    bool isFailure() const { return m_result && !m_result->hasValue(); }
    ComposeResult composeResult() const;

    // Hands the mail to the mail client.
    Q_INVOKABLE void send();
    Q_INVOKABLE void cancel();
    // How the composer ends: an error wins over the result, and no sound plays then.
    void finish(ComposeResult result, const std::optional<AppError> &error = std::nullopt);

signals:
    void draftChanged();
    void resultChanged();
    // The sheet should close.
    void dismissRequested();

private:
    MailComposer &m_composer;
    AlertSound &m_alertSound;
    QStringList m_recipients;
    QString m_messageBody;
    std::optional<Result<ComposeResult>> m_result;
};
