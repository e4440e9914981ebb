#pragma once

#include "common/StoragePublisher.h"
#include "common/Theme.h"
#include "platform/DeviceDescription.h"
#include "platform/MailComposer.h"
#include "platform/ShareSheet.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The settings tab: the theme bound to the stored preference, the support
// mail (or the no-mail alert) and the store page opened for a review.
class SettingsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ViewsBuilder")
    // "system", "light" or "dark".
    Q_PROPERTY(QString theme READ themeName WRITE setThemeName NOTIFY themeChanged)
    // Empty when the app has no version.
    Q_PROPERTY(QString appVersion READ appVersionText CONSTANT)
    // Made anew on every read.
    Q_PROPERTY(QString diagnosticsMessage READ diagnosticsMessage CONSTANT)
    Q_PROPERTY(QStringList supportRecipients READ supportRecipients CONSTANT)
    // The packages this build ships and their licences, kept with the app,
    // each licence's paragraphs on one line.
    Q_PROPERTY(QString openSourceNotice READ openSourceNotice CONSTANT)
    Q_PROPERTY(bool isShowingMailView READ isShowingMailView WRITE setShowingMailView NOTIFY isShowingMailViewChanged)
    Q_PROPERTY(bool alertNoMail READ alertNoMail WRITE setAlertNoMail NOTIFY alertNoMailChanged)

public:
    // Reads the stored theme on a later turn of the event loop; until then
    // the theme is dark.
    SettingsViewModel(StoragePublisher<Theme> &appearancePreferenceStorage, MailComposer &mailComposer,
                      ShareSheet &shareSheet, DeviceDescription device = DeviceDescription::current(),
                      QObject *parent = nullptr);

    Theme theme() const { return m_theme; }
    // Shows the theme, then stores it; the store writes only a changed theme.
    void setTheme(Theme theme);
    QString themeName() const;
    void setThemeName(const QString &name);
    const std::optional<QString> &appVersion() const { return m_appVersion; }
    QString appVersionText() const { return m_appVersion.value_or(QString()); }
    QString diagnosticsMessage() const;
    QStringList supportRecipients() const;
    static QString openSourceNotice();
    // The notice with its rules this many dashes long, to fit the view's width.
    Q_INVOKABLE static QString openSourceNoticeFitting(int ruleLength);
    bool isShowingMailView() const { return m_isShowingMailView; }
    void setShowingMailView(bool showing);
    bool alertNoMail() const { return m_alertNoMail; }
    void setAlertNoMail(bool alert);

    // A tap on a theme tile: a light haptic, the theme, then "appearance_changed".
    Q_INVOKABLE void chooseTheme(const QString &name);
    // The why row, before it opens the why page.
    Q_INVOKABLE void whyVarloClicked();
    // Opens the store page for a review on a later turn.
    Q_INVOKABLE void rateApp();
    void openWriteReviewPage();
    // On a later turn: the mail sheet when mail can be sent, else the no-mail alert.
    Q_INVOKABLE void requestSupportMail();

signals:
    void themeChanged();
    void isShowingMailViewChanged();
    void alertNoMailChanged();

private:
    void showTheme(Theme theme);

    StoragePublisher<Theme> &m_appearancePreferenceStorage;
    MailComposer &m_mailComposer;
    ShareSheet &m_shareSheet;
    const DeviceDescription m_device;
    const std::optional<QString> m_appVersion;
    Theme m_theme = Theme::dark;
    bool m_isShowingMailView = false;
    bool m_alertNoMail = false;
};
