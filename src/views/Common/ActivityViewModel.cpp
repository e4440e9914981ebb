#include "views/Common/ActivityViewModel.h"

namespace {

class NoShareSheet : public ShareSheet
{
public:
    void present(const QStringList &) override {}
    void copy(const QString &) override {}
    bool saveToFile(const QString &, const QString &) override { return false; }
    bool openLink(const QUrl &) override { return false; }
};

NoShareSheet noShareSheet;
ShareSheet *installedSheet = nullptr;

} // namespace

ActivityViewModel::ActivityViewModel(QObject *parent)
    : ActivityViewModel(currentSheet(), parent)
{
}

ActivityViewModel::ActivityViewModel(ShareSheet &shareSheet, QObject *parent)
    : QObject(parent)
    , m_shareSheet(shareSheet)
{
}

ShareSheet &ActivityViewModel::currentSheet()
{
    return installedSheet ? *installedSheet : noShareSheet;
}

void ActivityViewModel::installSheet(ShareSheet *shareSheet)
{
    installedSheet = shareSheet;
}

void ActivityViewModel::withdrawSheet(const ShareSheet *shareSheet)
{
    if (installedSheet == shareSheet)
        installedSheet = nullptr;
}

void ActivityViewModel::setActivityItems(const QStringList &items)
{
    if (m_activityItems == items)
        return;
    m_activityItems = items;
    emit activityItemsChanged();
}

QString ActivityViewModel::item() const
{
    return m_activityItems.isEmpty() ? QString() : m_activityItems.first();
}

bool ActivityViewModel::canOpenLink() const
{
    const QUrl link(item(), QUrl::StrictMode);
    return link.isValid() && (link.scheme() == QLatin1String("https") || link.scheme() == QLatin1String("http"))
           && !link.host().isEmpty();
}

void ActivityViewModel::present()
{
    m_shareSheet.present(m_activityItems);
}

void ActivityViewModel::copy()
{
    m_shareSheet.copy(item());
}

bool ActivityViewModel::saveToFile(const QUrl &fileUrl)
{
    if (!fileUrl.isLocalFile())
        return false;
    return m_shareSheet.saveToFile(item(), fileUrl.toLocalFile());
}

bool ActivityViewModel::openLink()
{
    if (!canOpenLink())
        return false;
    return m_shareSheet.openLink(QUrl(item(), QUrl::StrictMode));
}
