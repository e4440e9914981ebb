/*
 * Backs the settings tab. The theme on screen follows the stored preference through a
 * subscription, and a user's choice is shown at once and then stored. The notice is read from the
 * app's resources and reflowed on each read. A review request and a support-mail request both act
 * on a later turn of the event loop.
 */
#include "views/Settings/SettingsViewModel.h"

#include "common/AppInfo.h"
#include "common/Logger.h"
#include "views/Common/AppAddresses.h"
#include "views/Common/DiagnosticsMessage.h"
#include "views/Common/HapticFeedback.h"
#include "views/Common/MailRequest.h"
#include "views/Settings/NoticeLayout.h"
#include "views/Settings/WriteReviewLink.h"

#include <QFile>
#include <QMetaObject>

SettingsViewModel::SettingsViewModel(StoragePublisher<Theme> &appearancePreferenceStorage,
                                     MailComposer &mailComposer, ShareSheet &shareSheet,
                                     DeviceDescription device, QObject *parent)
    : QObject(parent)
    , m_appearancePreferenceStorage(appearancePreferenceStorage)
    , m_mailComposer(mailComposer)
    , m_shareSheet(shareSheet)
    , m_device(std::move(device))
    , m_appVersion(AppInfo::shortVersion())
{
    // The subscription ends with this object; a stored theme is shown, never written back.
    m_appearancePreferenceStorage.subscribe(this, [this](const Theme &theme) { showTheme(theme); });
}

void SettingsViewModel::showTheme(Theme theme)
{
    // Only a real change is announced. This path never writes to the store, so a value arriving
    // from the store is not sent back.
    if (m_theme == theme)
        return;
    m_theme = theme;
    emit themeChanged();
}

void SettingsViewModel::setTheme(Theme theme)
{
    showTheme(theme);
    // The value is passed to the store even when the screen already showed it.
    m_appearancePreferenceStorage.setValue(theme);
}

QString SettingsViewModel::themeName() const
{
    return rawValue(m_theme);
}

void SettingsViewModel::setThemeName(const QString &name)
{
    // A name that names no theme is ignored.
    if (const std::optional<Theme> theme = fromRawValue<Theme>(name))
        setTheme(*theme);
}

QString SettingsViewModel::diagnosticsMessage() const
{
    return ::diagnosticsMessage(m_device, m_appVersion);
}

QStringList SettingsViewModel::supportRecipients() const
{
    return {AppAddresses::supportAddress()};
}

QString SettingsViewModel::openSourceNotice()
{
    QFile notice(QStringLiteral(":/varlo/assets/OpenSourceNotice.txt"));
    // A resource that cannot be opened gives an empty notice rather than an error.
    if (!notice.open(QIODevice::ReadOnly))
        return {};
    return NoticeLayout::joinWrappedLines(QString::fromUtf8(notice.readAll()));
}

QString SettingsViewModel::openSourceNoticeFitting(int ruleLength)
{
    // The notice is read and reflowed again on every call, then its rules are resized.
    return NoticeLayout::withRuleLength(openSourceNotice(), ruleLength);
}

void SettingsViewModel::setShowingMailView(bool showing)
{
    if (m_isShowingMailView == showing)
        return;
    m_isShowingMailView = showing;
    emit isShowingMailViewChanged();
}

void SettingsViewModel::setAlertNoMail(bool alert)
{
    if (m_alertNoMail == alert)
        return;
    m_alertNoMail = alert;
    emit alertNoMailChanged();
}

void SettingsViewModel::chooseTheme(const QString &name)
{
    const std::optional<Theme> theme = fromRawValue<Theme>(name);
    // An unknown name gives no haptic, no change and no event.
    if (!theme)
        return;
    HapticFeedback::impact().impactOccurred();
    setTheme(*theme);
    Logger::logEvent(QStringLiteral("appearance_changed"));
}

void SettingsViewModel::whyVarloClicked()
{
    Logger::logEvent(QStringLiteral("why_varlo_clicked"));
}

void SettingsViewModel::rateApp()
{
    // Queued, so the page opens after the tap's handler has returned.
    QMetaObject::invokeMethod(this, [this] { openWriteReviewPage(); }, Qt::QueuedConnection);
}

void SettingsViewModel::openWriteReviewPage()
{
    // When the store page is not an absolute web address there is no link, and nothing opens.
    if (const std::optional<QUrl> link = writeReviewLink(AppAddresses::storePage()))
        m_shareSheet.openLink(*link);
}

void SettingsViewModel::requestSupportMail()
{
    // Each callback inverts its flag rather than setting it to true.
    requestMailLater(
        this, m_mailComposer, [this] { setShowingMailView(!m_isShowingMailView); },
        [this] { setAlertNoMail(!m_alertNoMail); });
}
