#include "views/Common/ActivityViewModel.h"

#include "platform/DesktopShareSheet.h"

ActivityViewModel::ActivityViewModel(QObject *parent)
    : ActivityViewModel(sharedSheet(), parent)
{
}

ActivityViewModel::ActivityViewModel(ShareSheet &shareSheet, QObject *parent)
    : QObject(parent)
    , m_shareSheet(shareSheet)
{
}

ShareSheet &ActivityViewModel::sharedSheet()
{
    static DesktopShareSheet sheet;
    return sheet;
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
