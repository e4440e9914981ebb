#pragma once

#include "platform/MailComposer.h"
#include "platform/StoreReview.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// What the rating prompt's buttons do. The prompt never closes itself: it
// asks its presenter through dismissRequested.
class RatingPromptViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isShowingMailView READ isShowingMailView WRITE setShowingMailView NOTIFY isShowingMailViewChanged)
    Q_PROPERTY(bool alertNoMail READ alertNoMail WRITE setAlertNoMail NOTIFY alertNoMailChanged)
    Q_PROPERTY(QStringList feedbackRecipients READ feedbackRecipients CONSTANT)
    // Made anew on every read, with the app version of that moment.
    Q_PROPERTY(QString diagnosticsMessage READ diagnosticsMessage CONSTANT)

public:
    explicit RatingPromptViewModel(QObject *parent = nullptr);
    RatingPromptViewModel(StoreReview &storeReview, MailComposer &mailComposer, QObject *parent = nullptr);

    static StoreReview &sharedStoreReview();

    bool isShowingMailView() const { return m_isShowingMailView; }
    void setShowingMailView(bool showing);
    bool alertNoMail() const { return m_alertNoMail; }
    void setAlertNoMail(bool alert);
    QStringList feedbackRecipients() const;
    QString diagnosticsMessage() const;

    // Logs "rating_screen_shown"; the view calls it each time it shows.
    Q_INVOKABLE void appeared();
    // Closes the prompt first, then asks the store for its rating sheet.
    Q_INVOKABLE void yes();
    // On a later turn: the mail sheet when mail can be sent, else the no-mail alert.
    Q_INVOKABLE void sendFeedback();
    Q_INVOKABLE void close();
    // The prompt closes after any feedback attempt, whatever its outcome.
    Q_INVOKABLE void mailViewDismissed();

signals:
    void isShowingMailViewChanged();
    void alertNoMailChanged();
    void dismissRequested();

private:
    StoreReview &m_storeReview;
    MailComposer &m_mailComposer;
    bool m_isShowingMailView = false;
    bool m_alertNoMail = false;
};
